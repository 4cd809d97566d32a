object Form3: TForm
  Left = 0
  Top = 0
  Caption = 'Plain'
  ClientWidth = 200
  ClientHeight = 80
  object Edit3: TEdit
    Left = 8
    Top = 8
    Width = 100
    Height = 21
    Text = 'plain'
    TabOrder = 0
  end
end
