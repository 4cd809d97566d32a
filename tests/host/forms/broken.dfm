object Form4: TForm
  Caption = 'Broken'
  object Edit4: TEdit
    Left = 8
    Top = = 8
  end
end
