#pragma once
// The printed maintenance sheet of one equipment: one run draws the company
// header and page footer of every page, the equipment block and its
// additional data, and per customer account of its work orders the customer
// block with the schedule, history, task and supply sections ticked. The
// routines share the line position, the column, the page limit and the page
// counter, as the sheet's layout is a single flow down the pages.
#include <QColor>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>

#include "equipment/FichaMantenimientoAlmacen.h"
#include "platform/data/Ado.h"

namespace qz {

class Impresora;

// What the reports page chose, read when the sheet is printed.
struct OpcionesFicha {
    QString Codigo;  // the code box's text, as it stands
    bool Ficha = false, Crono = false, Historial = false, Tareas = false, Insumos = false;
    QString HisDesde, HisHasta, TareasDesde, TareasHasta, InsumosDesde, InsumosHasta;
    // The hours-and-minutes text of a stored count of minutes (the form's ObtieneHora2).
    std::function<QString(const QVariant&)> TextoMinutos;
};

// The repetition of a schedule row: "Cada " + cada + the unit of the frequency
// (D, S, M, A in any case; any other adds nothing); "Días Laborables" for a row
// on working days only.
QString TextoRepeticion(const QString& cada, const QString& frecuencia, bool soloDiasLaborables);

class FichaMantenimiento {
public:
    // The title bands' fill: the system's button-face grey.
    static inline const QColor kColorBanda{0xF0, 0xF0, 0xF0};

    FichaMantenimiento(Impresora& impresora, OpcionesFicha opciones, float limiteInferior);
    ~FichaMantenimiento();

    // Header, equipment and footer, then the document is ended. A failure drops
    // the document, closes the reads and is reported under the name of the
    // routine it happened in; the result is then false.
    bool ImprimeFichaMantenimiento();

private:
    class Rutina;
    void ImprimeEncabezado();
    void ImprimeDatosEquipo();
    void ImprimeDatosAdicionales();
    void ImprimeCuentas();
    void ImprimeCliente();
    void ImprimePiePagina();
    void ControlaFinPagina();
    void ImprimeCronograma();
    void ImprimeHistorial();
    void ImprimeTareas();
    void ImprimeInsumos();

    // A section's frame: nothing without rows; else heading, rule and one line per row.
    void Seccion(const QString& titulo, const QString& sql, ado::RecordsetPtr& rs,
                 const std::function<void(ado::Recordset&)>& fila);
    void TituloConSuLinea(double finTitulo);
    double FinBanda();
    void Banda(const QString& titulo);
    // The next line: PosY one step down, the text at (PosX, PosY).
    void Linea(const QString& texto);
    // A value of a row at (PosX, PosY).
    void Valor(const QString& texto);
    // PosX past the printed text plus the gap of the flowing columns.
    void Fluye(const QString& anterior);
    // The order, its date and the description that begin a row of the tasks and supplies sections.
    void InicioFilaComprobante(ado::Recordset& rs);
    // A 16-bit position moved; beyond its range an overflow failure.
    void Suma(std::int16_t& posicion, double cantidad);
    QString Cuenta();
    void CierraLecturas();

    Impresora& p_;
    OpcionesFicha o_;
    float LimiteInferior;
    std::int16_t PosX = 0;
    std::int16_t PosY = 0;
    std::int16_t NroPagina = 0;
    ado::RecordsetPtr rsEquipo_, rsCuentas_, rsCliente_;
    ado::RecordsetPtr rsCronograma_, rsHistorial_, rsTareas_, rsInsumos_;
    const char* rutina_ = "ImprimeFichaMantenimiento";
    FichaMantenimientoAlmacen almacen_;
};

}  // namespace qz
