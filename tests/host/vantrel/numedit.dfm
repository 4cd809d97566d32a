object Form1: TForm
  Left = 0
  Top = 0
  Caption = 'Numeric edits'
  ClientWidth = 300
  ClientHeight = 200
  object General: TNumEdit97
    Left = 8
    Top = 8
    Width = 121
    Height = 22
    TabOrder = 0
    DisplayFormat = ffGeneral
    Value = 0.125
  end
  object Exponent: TNumEdit97
    Left = 8
    Top = 40
    Width = 121
    Height = 22
    TabOrder = 1
    DisplayFormat = ffExponent
    Decimal = 2
    Value = -1500.0
  end
  object Fixed: TNumEdit97
    Left = 8
    Top = 72
    Width = 121
    Height = 22
    TabOrder = 2
    DisplayFormat = ffFixed
    Decimal = 2
    Value = 250.0
    MaxValue = 100.0
    OnChange = FixedChange
  end
  object Number: TNumEdit97
    Left = 8
    Top = 104
    Width = 121
    Height = 22
    TabOrder = 3
    DisplayFormat = ffNumber
    Decimal = 1
    Value = 1234567.5
    MaxValue = 2000000.0
    MinValue = -10.0
  end
  object Money: TNumEdit97
    Left = 8
    Top = 136
    Width = 121
    Height = 22
    TabOrder = 4
    DisplayFormat = ffCurrency
    Decimal = 2
    Value = 100.0
    MaxValue = 1000.0
  end
end
