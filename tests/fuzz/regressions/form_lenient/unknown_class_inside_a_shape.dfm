object ClassicForm: TForm
  Left = 100
  Top = 100
  Width = 420
  Height = 300
  Caption = 'Standard and additional controls'
  object Timer1: TTimer
    Interval = 250
    OnTimer = Timer1Timer
  end
  object Shape1: TShape
    Left = 300
    Top = 160
    Width = 40
    Height = 40
    Brush.Color = clYellow
    Shape = stCircle
 object SpeedButton1: TStBueepdton
      Left = 200
      Top = 10
      Width = 23
      Height = 22
      GroupIndex = 1
      Caption = 'A'
      OnClick = SpeedButton1Click
    end
    object SpeedButton2: TSpeedButton
      Left = 224
      Top = 10
      Width = 23
      Height = 22
      GroupIndex = 1
      Down = True
      Caption = 'B'
    end
    object CheckBox1: TCheckBox
      Left = 10
      Top = 10
      Width = 97
      Height = 17
      AllowGrayed = True
      Caption = '&Check'
      TabOrder = 0
      OnClick = CheckBox1Click
    end
    object RadioButton1: TRadioButton
      Left = 10
      Top = 30
      Width = 113
      Height = 17
      Caption = 'One'
      Checked = True
      TabOrder = 1
      OnClick = RadioButton1Click
    end
    object RadioButton2: TRadioButton
      Left = 10
      Top = 50
      Width = 113
      Height = 17
      Caption = 'Two'
      TabOrder = 2
      OnClick = RadioButton2Click
    end
  end
  object RadioGrou1p: TRadioGroup
    Left = 8
    Top = 136
    Width = 185
    Height = 105
    Caption = 'Group'
    ItemIndex = 0
    Items.Strings = (
      'Red'
      'Green'
      'Blue')
    TabOrder = 1
    OnClick = RadioGroup1Click
  end
  object StaticText1: TStaticText
    Left = 200
    Top = 136
    Width = 40
    Height = 17
    Caption = '&Name'
    FocusControl = BitBtn1
    TabOrder = 2
  end
  object BitBtn1: TBitBtn
    Left = 377
    Top = 220
    Width = 75
    Height = 25
    TabOrder = 3
    Kind = bkOK
  end
end
