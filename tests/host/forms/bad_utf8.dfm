object Form1: TForm
  object Bad–Name: TButton
  end
end
