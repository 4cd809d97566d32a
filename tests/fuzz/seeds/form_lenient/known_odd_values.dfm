object Form1: TForm
  Color = clNoSuchColour
  DesignSize = (
    300
    200)
  object Edit1: TEdit
    Left = 8
    Top = 8
    Width = 121
    Height = 21
    Anchors = [akLeft, akTop, akRight]
    CharCase = ecSideways
    PopupMenu = Nowhere
    Text = 'a'#13#10 +
      'b'
    Touch.InteractiveGestures = [igPan]
  end
  object ComboBox971: TComboBox97
    Left = 8
    Top = 40
    Width = 145
    Height = 21
    Columns = <
      item
        Width = 3
      end>
  end
end
