object Form1: TForm
  object Num1: TNumEdit97
    DisplayFormat = ffFixed
    Decimal = 2
    Value = 5
    MaxValue = 100
    MinValue = -100
    Text = 'link'
  end
end
