#include "grids/ExportaPlanilla.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLocale>
#include <QRegularExpression>
#include <QTreeView>
#include <cmath>
#include <memory>
#include <vector>

#include "grids/PlanillaXlsx.h"
#include "platform/controls/ClsProgreso.h"
#include "platform/controls/ControlVb.h"
#include "platform/controls/FlexGrid.h"
#include "platform/services/ClsEstacion.h"
#include "platform/services/Dialogs.h"
#include "platform/services/ErrorAnswer.h"
#include "startup/Formatos.h"

namespace qz {
namespace {

const QString kExportando = QStringLiteral("Exportando a Excel");
const QString kEspere = QStringLiteral("Espere Por Favor");
constexpr std::int32_t kRojo = 0xFF0000;
constexpr std::int32_t kAzul = 0x0000FF;
constexpr std::int32_t kGris = 0xC0C0C0;  // colour 15 of the spreadsheet's palette
constexpr double kTwipsPorCaracter = 90;

// The state of the running export, shared by its steps.
struct Exportacion {
    std::unique_ptr<PlanillaXlsx> AppExcel;
    QString TituloExcel;
    QString SubtituloExcel;
    int FilaEncabezado = 1;
};
Exportacion& Estado() {
    static Exportacion estado;
    return estado;
}

AbridorPlanilla& Abridor() {
    static AbridorPlanilla abridor;
    return abridor;
}

// The event loop runs between cells, so a second export could start while
// one is running; it is not started.
class UnaExportacion {
public:
    UnaExportacion() : libre_(!enCurso_) { enCurso_ = true; }
    ~UnaExportacion() {
        if (libre_) enCurso_ = false;
    }
    bool Libre() const { return libre_; }

private:
    static inline bool enCurso_ = false;
    bool libre_;
};

// The suite's progress window over an export, closed on every way out. An
// export cannot be stopped: the window shows no Cancel button and its flag
// is not read.
class Progreso {
public:
    Progreso() { gProgreso().MostrarProgreso(kExportando, bandera_, false); }
    void Actualiza(const QString& texto1, const QString& texto2) {
        gProgreso().ActualizarProgreso(bandera_, kExportando, texto1, texto2);
    }
    ~Progreso() { gProgreso().CerrarProgreso(); }
    Progreso(const Progreso&) = delete;
    Progreso& operator=(const Progreso&) = delete;

private:
    int bandera_ = 0;
};

void IniciaExcel() {
    Estado().AppExcel = std::make_unique<PlanillaXlsx>();
}

PlanillaXlsx& Hoja() {
    if (!Estado().AppExcel) throw VbError(91, QStringLiteral("Variable de objeto no establecida"));
    return *Estado().AppExcel;
}

void Resalta(PlanillaXlsx::Formato& f, std::int32_t color) {
    f.colorLetra = color;
    f.puntos = 16;
    f.negrita = true;
}

// The title rows, the heading row and the column widths. `columnas` is one
// more than the last heading column.
void EncabezadoExcel(std::int16_t columnas, const QStringList& titulos,
                     const std::vector<std::int32_t>& anchos) {
    PlanillaXlsx& hoja = Hoja();
    Exportacion& e = Estado();
    int r = 1;
    if (!e.TituloExcel.isEmpty()) {
        hoja.EscribeTexto(r, 1, e.TituloExcel);
        hoja.EscribeFecha(r, columnas - 1, FechaOperativa());
        Resalta(hoja.FormatoCelda(r, 1), kRojo);
        Resalta(hoja.FormatoCelda(r, columnas - 1), kRojo);
        ++r;
    }
    if (!e.SubtituloExcel.isEmpty()) {
        hoja.EscribeTexto(r, 1, e.SubtituloExcel);
        Resalta(hoja.FormatoCelda(r, 1), kRojo);
        ++r;
    }
    const int ultimoTitulo = static_cast<int>(titulos.size()) - 1;
    for (int i = 1; i <= ultimoTitulo; ++i) hoja.FormatoCelda(r, i).bordes = true;
    for (int i = 1; i <= columnas - 1; ++i) hoja.FormatoCelda(r, i).colorFondo = kGris;
    for (int i = 1; i <= ultimoTitulo; ++i) hoja.FormatoCelda(r, i).colorLetra = kAzul;
    for (int i = 1; i <= columnas - 1; ++i) hoja.EscribeTexto(r, i, titulos.value(i));
    // The last column keeps the default width. A column of default width
    // (no width of its own) keeps it too.
    for (int i = 1; i < static_cast<int>(anchos.size()) - 1; ++i)
        if (anchos[i] > 0) hoja.SetAnchoColumna(i, anchos[i] / kTwipsPorCaracter);
    e.FilaEncabezado = r;
}

// A cell's text goes in as a number when it reads as one, except in a text column.
void EscribeValor(int fila, int columna, const QString& valor) {
    PlanillaXlsx& hoja = Hoja();
    double numero = 0;
    if (hoja.FormatoColumna(columna) != QLatin1String("@") && EsNumeroPlanilla(valor, &numero))
        hoja.EscribeNumero(fila, columna, numero);
    else
        hoja.EscribeTexto(fila, columna, valor);
}

QString NuevaRutaPlanilla() {
    const QDir carpeta(gEstacion().CarpetaTemporal());
    const QString base = QStringLiteral("Planilla_") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    QString ruta = carpeta.filePath(base + QStringLiteral(".xlsx"));
    for (int i = 2; QFile::exists(ruta); ++i)
        ruta = carpeta.filePath(base + QLatin1Char('_') + QString::number(i) + QStringLiteral(".xlsx"));
    return ruta;
}

// The end of an export: the workbook is written and opened, or the user is
// told why not; the sheet is released either way.
void MuestraPlanilla(bool vistaPrevia, bool horizontal) {
    std::unique_ptr<PlanillaXlsx> hoja = std::move(Estado().AppExcel);
    if (!hoja) return;
    hoja->SetHorizontal(horizontal);
    hoja->SetVistaImpresion(vistaPrevia);
    const QString ruta = NuevaRutaPlanilla();
    QString error;
    if (!hoja->Guarda(ruta, &error)) {
        MsgBox(QStringLiteral("No se pudo generar la planilla ") + ruta + QStringLiteral(": ") + error,
               vbExclamation, kTituloAviso);
        return;
    }
    const AbridorPlanilla& abre = Abridor();
    const bool abierta = abre ? abre(ruta) : gEstacion().AbrirArchivo(ruta);
    if (!abierta)
        MsgBox(QStringLiteral("La planilla quedó guardada en ") + ruta +
                   QStringLiteral(", pero no se pudo abrir con el programa de planillas."),
               vbExclamation, kTituloAviso);
}

bool ColumnaGrillaVisible(double ancho) {
    return ancho > 50 || ancho == -1;
}

}  // namespace

AbridorPlanilla SetAbridorPlanilla(AbridorPlanilla abridor) {
    std::swap(abridor, Abridor());
    return abridor;
}

bool EsNumeroPlanilla(const QString& texto, double* valor) {
    const QLocale locale;
    const QString signo = QRegularExpression::escape(locale.negativeSign());
    const QString miles = QRegularExpression::escape(locale.groupSeparator());
    const QString punto = QRegularExpression::escape(locale.decimalPoint());
    // Anchored to the whole text: "$" alone also matches before a final line
    // break, and "12\n" would lose its break as the number 12.
    const QRegularExpression forma(QRegularExpression::anchoredPattern(
        QStringLiteral("(%1)?(0|[1-9][0-9]*(%2[0-9]{3})*)(%3[0-9]+)?").arg(signo, miles, punto)));
    if (!forma.match(texto).hasMatch()) return false;
    // The grid shows the database's decimals with a point ("1.234" is 1.234):
    // where the point groups thousands, points without the locale's decimal
    // part could be either, and the text goes in as it is.
    if (locale.groupSeparator() == QLatin1String(".") && texto.contains(QLatin1Char('.')) &&
        !texto.contains(locale.decimalPoint()))
        return false;
    // The sheet keeps 15 significant digits; a longer number (a serial, an
    // account) would lose the rest, so it keeps them as text.
    QString digitos;
    for (const QChar c : texto)
        if (c.isDigit()) digitos += c;
    while (digitos.startsWith(QLatin1Char('0'))) digitos.remove(0, 1);
    if (digitos.size() > 15) return false;
    bool ok = false;
    const double v = locale.toDouble(texto, &ok);
    if (ok && valor) *valor = v;
    return ok;
}

void ExportarGrilla(FlexGrid& grilla, bool vistaPrevia, const QString& titulo, const QString& subtitulo,
                    std::int16_t columnaTexto1, std::int16_t columnaTexto2, std::int16_t columnaTexto3) {
    const UnaExportacion una;
    if (!una.Libre()) return;
    Exportacion& e = Estado();
    PasaPorAlto([&] {
        e.TituloExcel = titulo;
        e.SubtituloExcel = subtitulo;
        e.FilaEncabezado = 1;
    });
    QStringList titulos{QString()};
    std::vector<std::int32_t> anchos{0};
    std::vector<bool> visible;
    PasaPorAlto([&] {
        for (int c = 0; c < grilla.Cols(); ++c) {
            const double ancho = grilla.ColWidth(c);
            visible.push_back(ColumnaGrillaVisible(ancho));
            if (!visible.back()) continue;
            titulos << grilla.TextMatrix(0, c);
            anchos.push_back(static_cast<std::int32_t>(std::nearbyint(ancho)));
        }
    });
    PasaPorAlto([] { IniciaExcel(); });
    PasaPorAlto([&] { EncabezadoExcel(static_cast<std::int16_t>(titulos.size()), titulos, anchos); });
    for (const std::int16_t columna : {columnaTexto1, columnaTexto2, columnaTexto3})
        if (columna >= 0) PasaPorAlto([&] { Hoja().SetFormatoColumna(columna, QStringLiteral("@")); });

    std::unique_ptr<Progreso> progreso;
    PasaPorAlto([&] { progreso = std::make_unique<Progreso>(); });
    const QString total = QString::number(grilla.Rows() - 1);
    for (int g = 1; g < grilla.Rows(); ++g) {
        QCoreApplication::processEvents();
        int columnaHoja = 0;
        for (int c = 0; c < static_cast<int>(visible.size()); ++c) {
            QCoreApplication::processEvents();
            if (progreso) progreso->Actualiza(kEspere, QString::number(g) + QStringLiteral(" de ") + total);
            if (!visible[c]) continue;
            ++columnaHoja;
            PasaPorAlto(
                [&] { EscribeValor(e.FilaEncabezado + g, columnaHoja, grilla.TextMatrix(g, c).trimmed()); });
        }
    }
    progreso.reset();
    MuestraPlanilla(vistaPrevia, false);
}

void ExportarListView(QTreeView& lista, bool vistaPrevia, bool soloChequeados) {
    const UnaExportacion una;
    if (!una.Libre() || !lista.model()) return;
    const QAbstractItemModel& modelo = *lista.model();
    const QHeaderView& encabezados = *lista.header();
    Exportacion& e = Estado();
    e.TituloExcel.clear();
    e.SubtituloExcel.clear();
    e.FilaEncabezado = 1;

    // Each visible column goes to its display position. A position beyond
    // the visible count (hidden columns before it) widens the heading row.
    const int columnas = modelo.columnCount();
    std::vector<int> posicion(columnas, 0);  // 0: not exported
    int visibles = 0, ultima = 0;
    for (int h = 0; h < columnas; ++h) {
        const double ancho = PixelesATwipsX(encabezados.sectionSize(h), encabezados);
        if (encabezados.isSectionHidden(h) || ancho <= 50) continue;
        posicion[h] = encabezados.visualIndex(h) + 1;
        ++visibles;
        ultima = std::max(ultima, posicion[h]);
    }
    const int tope = std::max(visibles + 1, ultima);
    QStringList titulos(tope + 1);
    std::vector<std::int32_t> anchos(tope + 1, 0);
    for (int h = 0; h < columnas; ++h) {
        if (!posicion[h]) continue;
        titulos[posicion[h]] = modelo.headerData(h, Qt::Horizontal).toString();
        anchos[posicion[h]] = static_cast<std::int32_t>(
            std::nearbyint(PixelesATwipsX(encabezados.sectionSize(h), encabezados)));
    }
    PasaPorAlto([] { IniciaExcel(); });
    PasaPorAlto([&] { EncabezadoExcel(static_cast<std::int16_t>(tope + 1), titulos, anchos); });

    std::unique_ptr<Progreso> progreso;
    PasaPorAlto([&] { progreso = std::make_unique<Progreso>(); });
    int j = 1;
    for (int fila = 0; fila < modelo.rowCount(); ++fila) {
        const bool chequeado = modelo.index(fila, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
        if (soloChequeados && !chequeado) continue;
        ++j;
        for (int h = 0; h < columnas; ++h) {
            QCoreApplication::processEvents();
            const QString v = modelo.index(fila, h).data(Qt::DisplayRole).toString().trimmed();
            if (h > 0 && progreso) progreso->Actualiza(kEspere, v);
            if (posicion[h]) PasaPorAlto([&] { EscribeValor(j + 1, posicion[h], v); });
        }
    }
    progreso.reset();
    MuestraPlanilla(vistaPrevia, vistaPrevia);
}

}  // namespace qz
