object Form1: TForm
  Left = 0
  Top = 0
  Caption = 'Enhanced edits'
  ClientWidth = 300
  ClientHeight = 170
  object Plain: TPlusEdit97
    Left = 8
    Top = 8
    Width = 121
    Height = 22
    Text = 'plain'
    TabOrder = 0
    OnMouseEnter = PlainMouseEnter
    OnMouseExit = PlainMouseExit
  end
  object Easy: TPlusEdit97
    Left = 8
    Top = 40
    Width = 121
    Height = 22
    ChangeColorOnFocus = True
    Color = clYellow
    MouseBehaviour = mbEasyStyle
    Text = 'easy'
    TabOrder = 1
    OnExit = EasyExit
    OnMouseEnter = EasyMouseEnter
    OnMouseExit = EasyMouseExit
  end
  object Digits: TPlusEdit97
    Left = 8
    Top = 72
    Width = 121
    Height = 22
    Alignment = taRightJustify
    KeyboardFilter = kfNumeric
    Text = ''
    TabOrder = 2
    OnKeyPress = DigitsKeyPress
    OnReject = DigitsReject
  end
  object Letters: TPlusEdit97
    Left = 8
    Top = 104
    Width = 121
    Height = 22
    EditorEnabled = False
    KeyboardFilter = kfAlphabetic
    Text = ''
    TabOrder = 3
  end
  object Locked: TPlusEdit97
    Left = 8
    Top = 136
    Width = 121
    Height = 22
    KeyboardFilter = kfAll
    Text = 'locked'
    TabOrder = 4
  end
end
