object Form1: TMainForm
  Left = 40
  Top = 30
  Caption = 'Host'
  ClientWidth = 320
  ClientHeight = 200
  Color = clBtnFace
  OnClose = FormClose
  object Swatch1: THostSwatch
    Left = 10
    Top = 10
    Width = 120
    Height = 60
    Color = clRed
    Cursor = crHandPoint
    Value = 2.5
    Kind = hkFramed
    Options = [hoOne, hoThree]
    Items.Strings = (
      'one'
      'two')
    Interval = 100
    Buddy = Form2.Edit2
    TabOrder = 0
    OnClick = Swatch1Click
    OnDblClick = Swatch1DblClick
    OnMouseDown = Swatch1MouseDown
    OnKeyPress = Swatch1KeyPress
    OnTick = Swatch1Tick
  end
  object Edit1: TEdit
    Left = 10
    Top = 80
    Width = 120
    Height = 21
    Text = 'start'
    TabOrder = 1
    OnChange = Edit1Change
  end
  object Button1: TButton
    Left = 150
    Top = 10
    Width = 75
    Height = 25
    Caption = 'Press'
    TabOrder = 2
    OnClick = Button1Click
  end
  object Open1: THostDialogButton
    Left = 150
    Top = 45
    Width = 75
    Height = 25
    Caption = 'Open'
    DialogName = 'Form2'
    TabOrder = 3
    OnClick = Open1Click
  end
  object Flat1: TToolbarButton97
    Left = 150
    Top = 80
    Width = 60
    Height = 22
    Caption = 'Flat'
    OnClick = Flat1Click
  end
end
