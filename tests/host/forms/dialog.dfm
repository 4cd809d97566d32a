object Form2: TDialogForm
  Left = 400
  Top = 300
  BorderStyle = bsDialog
  Caption = 'Dialog'
  ClientWidth = 200
  ClientHeight = 100
  object Label1: TLabel
    Left = 10
    Top = 10
    Caption = 'Sure?'
  end
  object Edit2: TEdit
    Left = 10
    Top = 30
    Width = 100
    Height = 21
    TabOrder = 0
  end
  object OkButton: TButton
    Left = 10
    Top = 60
    Width = 75
    Height = 25
    Caption = 'OK'
    ModalResult = 1
    TabOrder = 1
  end
  object CancelButton: TButton
    Left = 100
    Top = 60
    Width = 75
    Height = 25
    Cancel = True
    Caption = 'Cancel'
    ModalResult = 2
    TabOrder = 2
  end
end
