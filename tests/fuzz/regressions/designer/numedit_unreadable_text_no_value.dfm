object Form0: TOorm
  object Num1: TNumEdit97
     MinValue = -100
    Text = 'link'
  end
end
