object Form1: TForm
  Left = 20
  Top = 20
  Caption = 'Additional controls'
  ClientWidth = 360
  ClientHeight = 260
  object Image1: TImage
    Left = 10
    Top = 10
    Width = 60
    Height = 40
    Stretch = True
    Picture.Data = {0954506E67496D61676589504E470D0A1A0A0000000D49484452000000030000000208060000009D74661A000000017352474200AECE1CE90000001C49444154089905C10101003008C0207C72A3D96C07912C3CC574E8036B9C083D099624D80000000049454E44AE426082}
  end
  object MaskEdit1: TMaskEdit
    Left = 90
    Top = 10
    Width = 120
    Height = 21
    EditMask = '!99/99/0000;1;_'
    TabOrder = 0
    Text = '01/02/20  '
  end
  object LabeledEdit1: TLabeledEdit
    Left = 90
    Top = 60
    Width = 120
    Height = 21
    EditLabel.Width = 40
    EditLabel.Height = 13
    EditLabel.Caption = '&Name'
    TabOrder = 1
    Text = 'Ada'
  end
  object CheckListBox1: TCheckListBox
    Left = 10
    Top = 100
    Width = 150
    Height = 80
    ItemHeight = 16
    Items.Strings = (
      'Apples'
      'Pears'
      'Plums')
    TabOrder = 2
  end
  object LinkLabel1: TLinkLabel
    Left = 180
    Top = 100
    Width = 150
    Height = 17
    Caption = 'Read <a href="https://example.org">the guide</a> now'
    TabOrder = 3
  end
  object SpinEdit1: TSpinEdit
    Left = 180
    Top = 140
    Width = 80
    Height = 22
    MaxValue = 10
    MinValue = 0
    TabOrder = 4
    Value = 3
  end
end
