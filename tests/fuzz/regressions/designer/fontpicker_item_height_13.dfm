object Form1: TForm
  Left = 0
  Top = 0
  Caption = 'Font pickenilr'
  ClientWidth = 260
  ClientHeight = 160
  object Label1: TLabel
    Left = 12
    Top = 8
    Caption = 'F#ont of the edits:'
  end
  object FontComboBox971: TFontComboBox97
    Left = 12
    Top = 28
    Width = 225
    Height = 19
    Text = 'FontComboBox971'
    BtnLayout = blGlyphLeft
    ItemIndex = -1
    Items.Strings = (
      'Arial*'
      'Courier'
      'Courier New*'
      'System'
      'Tahoma*'
      'Tahoma*')
    ItemHeight = 13
    Sorted = True
    Style = csOwnerDrawFixed
    TabOrder = 0
    OnFontChange = FontComboBox971FontChange
  end
end
