object Form5: THostForm
  Left = 20
  Top = 20
  Caption = 'Host form'
  ClientWidth = 200
  ClientHeight = 100
  object Button5: TButton
    Left = 10
    Top = 10
    Width = 75
    Height = 25
    Caption = 'Count'
    TabOrder = 0
    OnClick = HostClick
  end
end
