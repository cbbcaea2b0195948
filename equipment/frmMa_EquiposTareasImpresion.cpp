// The equipment form's task list beyond its loading: the print of a row's
// work order, a row's remarks in the rich-text box, and the print of the
// whole list with its remarks.
#include <QLabel>
#include <QRadioButton>

#include "equipment/ImpresionTareasLogica.h"
#include "equipment/ObservacionesTareaAlmacen.h"
#include "equipment/frmMa_Equipos.h"
#include "platform/controls/ListView.h"
#include "platform/controls/RichTextBox.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsReporte.h"
#include "platform/services/ErrorAnswer.h"
#include "printing/AuxiliarComprobantes.h"
#include "printing/ImprimirComprobante.h"
#include "printing/PrintRichText.h"

namespace qz {
namespace {

constexpr int kSubItemTarea = 4;
constexpr qint32 kMargenImpresion = 1000;  // twips, on each side

}  // namespace

void frmMa_Equipos::ConectaImpresionTareas() {
    EnlacesTareas.GeneraAuxiliar = &GeneraAuxiliarComprobantes;
    EnlacesTareas.ImprimeComprobante = &ImprimirComprobante;
    EnlacesTareas.ImprimeTexto = [](PrintRichText& impresora, RichTextBox& texto) {
        impresora.Imprimir(texto);
    };
}

// Every failing step is passed over and the next one runs; the document
// printing reports its own failures. The order prints with complement "0",
// whatever the row's.
void frmMa_Equipos::Imprimir() {
    ErrorAnswer pasos(GoOnSilently);
    ListItem* fila = nullptr;
    pasos.Step([&] { fila = LvwDiario->SelectedItem(); });
    if (!fila) return;
    QString clave, tarea;
    pasos.Step([&] { clave = fila->Key; });
    pasos.Step([&] { tarea = fila->SubItems(kSubItemTarea); });
    const OrdenDeFila orden = OrdenDeClave(clave);
    pasos.Step([&] {
        QString tc = QStringLiteral("OT"), sucursal = orden.sucursal, numero = orden.numero,
                letra = orden.letra;
        QString complemento = QStringLiteral("0"), sucursalHasta, numeroHasta, letraHasta, complementoHasta;
        QString listaId, listaIdComprobante;
        std::int16_t lineas = 0;
        EnlacesTareas.GeneraAuxiliar(tc, sucursal, numero, letra, complemento, lineas, sucursalHasta,
                                     numeroHasta, letraHasta, complementoHasta, listaId, listaIdComprobante,
                                     tarea);
    });
    std::int16_t destino = 0;
    pasos.Step([&] { destino = static_cast<std::int16_t>(gReporte().Destino); });
    pasos.Step([&] {
        QStringList formulas{QString()}, adicionales{QString()};
        QString seleccion, fecha, formulario;
        bool sinFiltro = false, contable = false, unaCopia = false;
        EnlacesTareas.ImprimeComprobante(QStringLiteral("OT"), orden.sucursal + orden.numero + orden.letra,
                                         QStringLiteral("0"), QStringLiteral("OT"), formulas, seleccion,
                                         adicionales, destino, sinFiltro, fecha, formulario, contable,
                                         unaCopia);
    });
}

// What the add mode appends: a line break and the remark as plain text
// (nothing more when the row has no remark).
QString frmMa_Equipos::ObservacionesAgregadas(const QString& Id) const {
    QString observaciones;
    if (!ObservacionesTareaAlmacen(gConexion())
             .LeeObservacionesTarea(OptTareas[2]->isChecked(), Id, observaciones))
        return QStringLiteral("\r\n");
    return QStringLiteral("\r\n") + RichTextBox::TextoPlano(observaciones);
}

// The table is the one the option selected now names, not the one the list
// was loaded from. Nothing is trapped.
void frmMa_Equipos::MuestraObservacionesTarea(const QString& Id, bool Agregar) {
    if (Agregar) {
        rtxtFields->AgregaTexto(ObservacionesAgregadas(Id));
        return;
    }
    rtxtFields->clear();
    QString observaciones;
    if (ObservacionesTareaAlmacen(gConexion())
            .LeeObservacionesTarea(OptTareas[2]->isChecked(), Id, observaciones))
        rtxtFields->setTextRTF(observaciones);
}

QString frmMa_Equipos::CeldaLvwDiario(const ListItem& fila, const QString& Encabezado) const {
    const int columna = IndiceColumnaLvwDiario(Encabezado);
    if (columna == 0) return {};
    return columna == 1 ? fila.Text() : fila.SubItems(columna - 1);
}

// Nothing is trapped. A caption that no column of the layout has prints as
// an empty cell.
void frmMa_Equipos::ImprimirTarea() {
    if (!LvwDiario->SelectedItem()) return;
    if (!ImpresionRtf) ImpresionRtf = std::make_unique<PrintRichText>();
    PrintRichText& impresora = *ImpresionRtf;
    impresora.setHeader(
        EncabezadoEquipo({Campo(QStringLiteral("Codigo")).Text(), Campo(QStringLiteral("Matricula")).Text(),
                          Campo(QStringLiteral("Modelo")).Text(), Campo(QStringLiteral("Serie")).Text(),
                          Campo(QStringLiteral("Descripcion")).Text()}));
    impresora.setHeader1(EncabezadoCliente(Campo(QStringLiteral("CUENTA")).Text(), LblCuenta->text()));
    impresora.setFooter(QString());
    impresora.setMarginTop(kMargenImpresion);
    impresora.setMarginLeft(kMargenImpresion);
    impresora.setMarginRight(kMargenImpresion);
    impresora.setMarginBottom(kMargenImpresion);
    rtxtFields->clear();
    // The text is gathered first and shown once: the box lays it out a single
    // time, written once at its full length, a paragraph per row (each row's
    // piece begins with its line break).
    const int filas = LvwDiario->ItemCount();
    QStringList partes;
    partes.reserve(filas);
    for (int i = 1; i <= filas; ++i) {
        const ListItem& fila = *LvwDiario->Item(i);
        partes << LineaTareaImpresa(CeldaLvwDiario(fila, QStringLiteral("Fh.Inicio")),
                                    CeldaLvwDiario(fila, QStringLiteral("Tarea")),
                                    CeldaLvwDiario(fila, QStringLiteral("Descripcion"))) +
                      ObservacionesAgregadas(CeldaLvwDiario(fila, QStringLiteral("ID")));
    }
    rtxtFields->setTextPorPartes(partes);
    EnlacesTareas.ImprimeTexto(impresora, *rtxtFields);
}

}  // namespace qz
