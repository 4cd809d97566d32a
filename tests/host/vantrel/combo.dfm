object Form1: TForm
  Left = 0
  Top = 0
  Caption = 'Side button and combo box'
  ClientWidth = 300
  ClientHeight = 120
  object Link: TLinkEdit97
    Left = 8
    Top = 8
    Width = 121
    Height = 19
    ReadOnly = True
    Text = 'About'
    BtnLayout = blGlyphLeft
    TabOrder = 0
    OnButtonClick = LinkButtonClick
  end
  object ComboBox971: TComboBox97
    Left = 8
    Top = 40
    Width = 121
    Height = 19
    Text = ''
    TabOrder = 1
    BtnLayout = blGlyphLeft
    ItemIndex = -1
    Items.Strings = (
      'Red'
      'Green'
      'Blue')
    OnChange = ComboBox971Change
    OnDropDown = ComboBox971DropDown
  end
end
