object Form1: TForm
  Left = 0
  Top = 0
  Caption = 'Drag and drop'
  ClientWidth = 300
  ClientHeight = 150
  object GroupBox1: TGroupBox
    Left = 8
    Top = 8
    Width = 284
    Height = 134
    Caption = ' Vantrel DEMO'
    TabOrder = 0
    object SpinEdit971: TSpinEdit97
      Left = 16
      Top = 24
      Width = 185
      Height = 22
      DragCursor = crHandPoint
      DragMode = dmAutomatic
      TabOrder = 0
      Increment = 1.0
      OnDragDrop = SpinEdit971DragDrop
      OnDragOver = SpinEdit971DragOver
      OnEndDrag = SpinEdit971EndDrag
      OnStartDrag = SpinEdit971StartDrag
    end
    object PlusEdit971: TPlusEdit97
      Left = 16
      Top = 64
      Width = 121
      Height = 22
      DragMode = dmAutomatic
      TabOrder = 1
      Text = 'PlusEdit971'
      OnDragDrop = PlusEdit971DragDrop
      OnDragOver = PlusEdit971DragOver
      OnEndDrag = PlusEdit971EndDrag
    end
    object Spin971: TSpin97
      Left = 216
      Top = 24
      Width = 20
      Height = 22
      DragMode = dmAutomatic
      OnEndDrag = Spin971EndDrag
      OnStartDrag = Spin971StartDrag
    end
  end
end
