// The save of the equipment form: the whole row through the form's record
// set (an insert, an update or a delete of that row, no SQL of its own).
#include <QCheckBox>

#include "equipment/ValoresPersonalizados.h"
#include "equipment/frmMa_Equipos.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/PictureBox.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsImagen.h"
#include "platform/services/ErrorAnswer.h"
#include "startup/ErrorLog.h"
#include "startup/Formatos.h"
#include "startup/FormularioBase.h"

namespace qz {
namespace {

// Columns of the filter boxes of the report and data-sheet pages: not in the row.
bool EsFiltro(const QString& dataField) {
    for (const char* filtro : {"HisDesde", "HisHasta", "CUENTA2", "TareasDesde", "TareasHasta",
                               "InsumosDesde", "InsumosHasta", "TOP", "FechaDesde", "FechaHasta"})
        if (dataField.compare(QLatin1String(filtro), Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool EsTextoRecortado(const QString& dataField) {
    return dataField.compare(QLatin1String("Cuenta"), Qt::CaseInsensitive) == 0 ||
           dataField.compare(QLatin1String("IdFamilia"), Qt::CaseInsensitive) == 0;
}

}  // namespace

void frmMa_Equipos::GrabaEquipo() {
    ado::Recordset& rs = *RsEquipos;
    QString columna;  // the column being written, named in the error message
    bool pendiente = false;
    ErrorAnswer pasos([&](const VbError& e) {
        AlTerminarProceso(0);
        const int respuesta = MensajeErrorAdo(e, columna);
        // A retry may still carry the save to its end: only an answer that
        // passes the step over or leaves makes the save a failed one.
        if (respuesta != vbRetry) HayError = true;
        // A retry writes the pending changes again (another station's lock
        // let go meanwhile); any other answer drops them.
        if (pendiente && respuesta != vbRetry) {
            pendiente = false;
            rs.CancelUpdate();
        }
        return respuesta;
    });
    auto paso = [&](const std::function<void()>& hacer) { return pasos.Step(hacer); };
    if (EsNuevo) {
        if (!paso([&] { rs.AddNew(); })) return;
    } else if (!EsModificacion && EsBaja) {
        // Only the loaded equipment is deleted: after a reset the record set holds
        // some other row, kept as the table's shape.
        const QString codigo = (*TxtFields)(0).Text().trimmed();
        const bool cargado =
            !rs.EOF_() && !rs.BOF() && rs.Fields(QStringLiteral("Codigo")).Text().trimmed() == codigo;
        if (cargado && !paso([&] { rs.Delete(); })) return;
        Inicializa();
        return;
    }
    for (CampoTexto* campo : TxtFields->Elementos()) {
        if (EsFiltro(campo->DataField)) continue;
        const bool sigue = paso([&] {
            columna = campo->DataField;
            if (EsTextoRecortado(columna))
                rs.Fields(columna) = campo->Text().trimmed();
            else
                AsignaValorCampo(rs, columna, campo->Text());
        });
        if (!sigue) return;
    }
    GrabaComplementos(rs, columna, paso);
    if (pasos.Left() || !(EsNuevo || EsModificacion)) return;
    const bool escrito = paso([&] {
        columna.clear();
        pendiente = true;
        rs.Update();
        pendiente = false;
    });
    // After a failure the form keeps the equipment, and its next save compares
    // with the row as loaded: the record set stays open for it.
    if (escrito && !HayError) paso([&] { rs.Close(); });
}

void frmMa_Equipos::GrabaComplementos(ado::Recordset& rs, QString& columna,
                                      const std::function<bool(std::function<void()>)>& paso) {
    const bool sigue =
        paso([&] {
            columna = QStringLiteral("Imagen");
            if (!ConvImagen) ConvImagen = std::make_unique<ClsImagen>();
            rs.Fields(QStringLiteral("Imagen")) =
                Picture1->Picture().EsNula() ? QVariant() : ConvImagen->ImagenACampo(Picture1->Picture());
        }) &&
        paso([&] {
            columna = QStringLiteral("Archivos");
            rs.Fields(QStringLiteral("Archivos")) = ArchivosRelacionados();
        });
    if (!sigue) return;
    // An emptied user-defined value keeps the stored one, and so does one
    // nobody typed over: written back as the grid shows it, it would lose what
    // the grid leaves out (its trailing blanks).
    for (int fila = 1; fila < MSFlexGrid1->Rows(); ++fila) {
        if (!paso([&] {
                const QString valor = MSFlexGrid1->TextMatrix(fila, 1);
                columna = QStringLiteral("P_") + MSFlexGrid1->TextMatrix(fila, 0);
                if (valor.isEmpty() || ValorPersonalizadoSinTocar(valor, rs.Fields(columna).Value())) return;
                // Text as typed (digits are no code to widen); other types by the
                // column's, as the boxes: a date shown day first reads back as one.
                if (gConexion().EsTexto(rs.Fields(columna).Type()))
                    rs.Fields(columna) = valor;
                else
                    AsignaValorCampo(rs, columna, valor);
            }))
            return;
    }
    paso([&] {
        columna = QStringLiteral("FhSuspendido");
        // A suspension already stored keeps its date; a new one takes the working date.
        if (!ChkMantSuspendido->isChecked())
            rs.Fields(QStringLiteral("FhSuspendido")) = QVariant();
        else if (EstadoSuspendido == 0)
            rs.Fields(QStringLiteral("FhSuspendido")) = FechaOperativa();
    }) &&
        paso([&] {
            columna = QStringLiteral("Garantia");
            rs.Fields(columna) = ChkGarantia->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        });
}

}  // namespace qz
