#pragma once
// A one-sheet spreadsheet being filled cell by cell, written out as an .xlsx
// workbook. Rows and columns are counted from 1, as the sheet shows them.
// Every cell is 8-point type unless its format says otherwise.
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <map>
#include <utility>

namespace qz {

class PlanillaXlsx {
public:
    struct Formato {
        double puntos = 8;
        bool negrita = false;
        std::int32_t colorLetra = -1;  // 0xRRGGBB; -1 automatic
        std::int32_t colorFondo = -1;  // 0xRRGGBB; -1 none
        bool bordes = false;           // thin continuous line on every side
        QString numero;                // number format ("@" text); "" the column's, else general
        QString Clave() const;
    };

    // A cell outside the sheet raises error 1004. A text keeps at most the
    // 32767 characters a cell holds.
    void EscribeTexto(int fila, int columna, const QString& texto);
    void EscribeNumero(int fila, int columna, double valor);
    void EscribeFecha(int fila, int columna, const QDateTime& fecha);
    // The cell's format, for changing it; the cell keeps what it holds.
    Formato& FormatoCelda(int fila, int columna);

    // Width in the spreadsheet's character units (at most 255).
    void SetAnchoColumna(int columna, double ancho);
    // The number format of a whole column; "@" makes what is written there text.
    void SetFormatoColumna(int columna, const QString& numero);
    QString FormatoColumna(int columna) const;

    void SetHorizontal(bool horizontal) { horizontal_ = horizontal; }
    // The sheet opens in page-layout view, showing its printed pages.
    void SetVistaImpresion(bool vista) { vistaImpresion_ = vista; }

    // Writes the workbook; false, with the reason in `error`, when it cannot be written.
    bool Guarda(const QString& ruta, QString* error = nullptr) const;

private:
    enum class Tipo { Vacia, Texto, Numero, Fecha };
    struct Celda {
        Tipo tipo = Tipo::Vacia;
        QString texto;
        double numero = 0;
        QDateTime fecha;
        Formato formato;
    };
    struct Columna {
        double ancho = -1;  // -1 the default width
        QString numero;
    };
    Celda& CeldaEn(int fila, int columna);

    std::map<std::pair<int, int>, Celda> celdas_;
    std::map<int, Columna> columnas_;
    bool horizontal_ = false;
    bool vistaImpresion_ = false;
};

}  // namespace qz
