object Form1: TForm1
  Left = 192
  Top = 107
  Caption = 'Unknown classes'
  ClientHeight = 200
  ClientWidth = 300
  Frobnicate = 12
  object Panel1: TFancyPanel
    Left = 8
    Top = 8
    Width = 200
    Height = 150
    BevelOuter = bvNone
    object Inner: TInnerThing
      Left = 4
      Top = 4
      Width = 100
      Height = 100
      object Button1: TButton
        Left = 2
        Top = 60
        Width = 40
        Height = 20
        Caption = 'B'
        Sparkle = True
        OnClick = Button1Click
      end
    end
  end
  object Store1: TImageStore
    Left = 56
    Top = 16
    Bitmap = {
      494C0101}
    object Item1: TStoreItem
      Index = 1
    end
  end
end
