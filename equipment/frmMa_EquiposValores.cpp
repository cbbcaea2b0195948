// The equipment form's user-defined values grid: MSFlexGrid1 with its
// floating box TxtEdit, on the grid forms' in-cell editor.
#include "equipment/ValoresPersonalizados.h"
#include "equipment/frmMa_Equipos.h"
#include "grids/EditorCelda.h"
#include "platform/controls/ClsControles.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/UtilVek.h"

namespace qz {

// The form as the editor's host: the box's settings follow the grid's row and
// no value is checked while typed (the save checks every value), so the box's
// keys do not wait on the form's flag of a failed check or save: after a
// refused value Enter writes the corrected one back and moves on.
class frmMa_Equipos::AnfitrionValores : public QObject, public AnfitrionEditorCelda {
public:
    explicit AnfitrionValores(frmMa_Equipos& forma)
        : forma_(forma), editor(new EditorCelda(*this, *forma.MSFlexGrid1, *forma.TxtEdit)) {}

    PerfilEditorCelda Perfil() const override {
        return PerfilValoresPersonalizados(
            AjusteValorPersonalizado(*forma_.MSFlexGrid1, forma_.RsEquipos.get()));
    }
    void CampoValida(CampoTexto&) override {}
    bool HayErrorCampo() const override { return false; }

    frmMa_Equipos& forma_;
    EditorCelda* editor;  // a child of the grid
};

void frmMa_Equipos::ConectaValores() {
    EditorActual = TxtEdit;
    anfitrionValores_ = std::make_shared<AnfitrionValores>(*this);
    QObject* contexto = anfitrionValores_.get();
    // After the editor's own handlers, which set the box up first.
    connect(TxtEdit, &CampoTexto::GotFocus, contexto, [this] {
        EditorActual = TxtEdit;
        // A box without a lookup table leaves nothing to look up.
        UtilVek1->setConsultaenabled(!EditorActual->Tag.trimmed().isEmpty());
    });
    connect(MSFlexGrid1, &FlexGrid::LeaveCell, contexto, [this] { UtilVek1->setConsultaenabled(true); });
    connect(TxtEdit, &CampoTexto::KeyPress, contexto, [this](int& KeyAscii) {
        if (MSFlexGrid1->Col() == 1)
            FiltraSeparadorDecimal(TxtEdit->Text(), KeyAscii, gControles().SeparadorDecimal());
    });
}

void frmMa_Equipos::AsignarPersonalizados(FlexGrid& Grilla, ado::Recordset* Lrcs) {
    AsignaValoresPersonalizados(Grilla, Lrcs);
}

void frmMa_Equipos::MsflexGridEdt(FlexGrid& MsFlexGrid, CampoTexto& Edt, int& KeyAscii) {
    EditorActual = TxtEdit;
    anfitrionValores_->editor->MsflexGridEdt(MsFlexGrid, Edt, KeyAscii);
}

void frmMa_Equipos::TextPropiedades(CampoTexto& Texto, int Columna) {
    anfitrionValores_->editor->TextPropiedades(Texto, Columna);
}

void frmMa_Equipos::EditKeyCode(FlexGrid& MsFlexGrid, CampoTexto& Edt, int& KeyCode, int Shift) {
    anfitrionValores_->editor->EditKeyCode(MsFlexGrid, Edt, KeyCode, Shift);
}

void frmMa_Equipos::MsflexKey(FlexGrid& MsFlexGrid, int& KeyCode) {
    anfitrionValores_->editor->MsflexKey(MsFlexGrid, KeyCode);
}

void frmMa_Equipos::CierraEditorValores() {
    anfitrionValores_->editor->Devuelve();
}

}  // namespace qz
