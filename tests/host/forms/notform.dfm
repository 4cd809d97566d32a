object Button9: TButton
  Caption = 'Not a form'
end
