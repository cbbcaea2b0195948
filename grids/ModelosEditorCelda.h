#pragma once
// The profiles of the in-cell editor's four hosts: the daily task entry, the
// maintenance-programme editor, the lot and series dialog and the lot and
// position dialog. A host returns its profile from Perfil(); the dialogs'
// profiles follow their mode.
#include "grids/EditorCelda.h"

namespace qz {

// frmMVDiarios: grid MSFlexGrid1, box TxtEdit. Columns 0 and 1 open only
// through the task lookup; 2 (time) and 3 (remarks) by typing; 4 to 9 never,
// and the lookup writes nothing into them.
PerfilEditorCelda PerfilDiarios();

// FrmProgramaMantenimiento: grid MSFlexGrid1, box txtEdit3; every column opens.
PerfilEditorCelda PerfilProgramaMantenimiento();

// FrmCargaLotesySeries: in query mode the lot and serial columns (0, 1) and
// the stock column (2) never open.
PerfilEditorCelda PerfilLotesySeries(bool EsConsultaDeSerieLote, bool EsSerie, bool EsSerieYLote, int Cols);

// FrmLoteyPosicion: only the quantity column (4) opens.
PerfilEditorCelda PerfilLoteyPosicion(bool EsPosicionYLote);

}  // namespace qz
