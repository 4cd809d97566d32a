object Form1: TForm
  Left = 0
  Top = 0
  Caption = 'Spin buttons'
  ClientWidth = 300
  ClientHeight = 150
  object Num: TNumEdit97
    Left = 8
    Top = 8
    Width = 121
    Height = 22
    TabOrder = 0
  end
  object Spin1: TSpin97
    Left = 136
    Top = 8
    Width = 20
    Height = 25
    FocusControl = Num
    Increment = 0.1
    Repeating = True
    OnDownClick = Spin1DownClick
    OnUpClick = Spin1UpClick
  end
  object Spin2: TSpin97
    Left = 168
    Top = 8
    Width = 35
    Height = 17
    Kind = skHorizontal
    OnDownClick = Spin2DownClick
    OnUpClick = Spin2UpClick
  end
  object SpinEdit1: TSpinEdit97
    Left = 8
    Top = 48
    Width = 185
    Height = 22
    TabOrder = 1
    DisplayFormat = ffExponent
    Increment = 123456789.0
    SpinKind = skHorizontal
    SpinWidth = 35
    OnChange = SpinEdit1Change
  end
  object Limited: TSpinEdit97
    Left = 8
    Top = 88
    Width = 80
    Height = 22
    TabOrder = 2
    MaxValue = 2.0
    Increment = 1.0
    OnChange = LimitedChange
  end
end
