// The daily task entry's save and delete: the boxes as the transaction reads
// them, and the focus back on the box a failure names.
#include <QRadioButton>

#include "platform/controls/ClsControles.h"
#include "platform/controls/RichTextBox.h"
#include "platform/services/ErrorAnswer.h"
#include "worklog/GrabacionDiarios.h"
#include "worklog/frmMVDiarios.h"

namespace qz {

void frmMVDiarios::GrabarDiarios() {
    // A blank complement is the order's first: the form shows "0" from now on.
    CampoTexto& complemento = Campo("IDCOMPLEMENTO");
    if (complemento.Text().trimmed().isEmpty()) complemento.SetText(QStringLiteral("0"));
    auto caja = [this](const char* dataField) {
        const CampoTexto& c = Campo(dataField);
        return CajaDiario{c.Index, c.Tag, c.DataField, c.Text()};
    };
    EntradaDiario d;
    d.IdDiario = caja("IDDiario");
    d.Fecha = caja("FECHA");
    d.Sucursal = caja("SUCURSAL");
    d.Numero = caja("NUMERO");
    d.Letra = caja("LETRA");
    d.Cuenta = caja("CUENTA");
    d.Matricula = caja("MATRICULA");
    d.IdTecnico = caja("IDTecnico");
    d.IdComplemento = caja("IDCOMPLEMENTO");
    d.IdTarea = caja("IdTarea");
    d.Descripcion = caja("Descripcion");
    d.TiempoEstimado = caja("TiempoEstimado");
    d.FechaRealFin = caja("FechaRealFin");
    d.FhPresentacion = caja("FhPresentacion");
    d.FhEmision = caja("FhEmision");
    d.NroExp = caja("NroExp");
    d.FhEntrega = caja("FhEntrega");
    d.Km = caja("km");
    d.Hs = caja("hs");
    d.TextRTF = rtxtFields->TextRTF();
    d.MPCompleto = OptCompleto->isChecked();
    emit GrabacionIniciada();
    // A box that cannot take the focus (the hidden entry number) is left as it is.
    GrabaDiarios(e_, RsTablaActiva, d,
                 [this](const CajaDiario& c) { PasaPorAlto([&] { (*TxtFields)(c.Index).SetFocus(); }); });
    emit GrabacionTerminada();
}

}  // namespace qz
