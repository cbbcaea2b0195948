#pragma once
// Our report definition: the JSON text held by a report file (".rpt"). It
// gives the page, the data source (a main table and the tables joined to it),
// and the bands of text items the renderer draws. The format is described in
// reports/README.md. Table and field names are checked as identifiers when the
// file is read, so a definition can never carry SQL of its own.
#include <QMarginsF>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace qz::reporte {

enum class Alineacion { Izquierda, Centro, Derecha };

struct Fuente {
    QString familia = QStringLiteral("Sans Serif");
    double puntos = 9;
    bool negrita = false;
    bool cursiva = false;
};

// A text item; positions and sizes in millimetres from the band's top left.
struct Elemento {
    QString texto;  // with {TABLA.CAMPO}, {@Formula}, {Pagina} and {Paginas}
    double x = 0, y = 0, ancho = 0, alto = 0;
    Fuente fuente;
    Alineacion alineacion = Alineacion::Izquierda;
    QString formatoNumero;  // a picture such as "#,##0.00"
    QString formatoFecha;   // a picture such as "dd/MM/yyyy"
    bool minutos = false;   // whole minutes shown as hours and minutes, "hh:mm"
    bool crece = false;     // the item (and its band) grows to the wrapped text
    bool linea = false;     // a horizontal rule instead of a text
};

// A sub-report drawn under its band: the rows of the sub-report whose linked
// fields equal those of the current row. `numero` is the sub-report argument
// (1 to 3) of the print that names its file; a blank name leaves it out.
struct SubreporteEnBanda {
    int numero = 1;
    std::vector<std::pair<QString, QString>> vinculos;  // (field of this report, field of the sub-report)
};

struct Banda {
    bool presente = false;
    double alto = 0;
    std::vector<Elemento> elementos;
    // When set, the band prints only for rows whose field (trimmed, any case)
    // is one of the values.
    QString campoCondicion;
    QStringList valoresCondicion;
    // The condition reads the first row of the band's group (of the report
    // without a group) instead of the band's own row: what kind of print the
    // rows make, told once at the end.
    bool condicionEnPrimera = false;
    std::vector<SubreporteEnBanda> subreportes;
};

struct Union {
    QString tabla;
    bool izquierda = false;                           // LEFT JOIN instead of an inner join
    std::vector<std::pair<QString, QString>> campos;  // (TABLA.CAMPO, TABLA.CAMPO) pairs that must be equal
};

struct CampoOrden {
    QString campo;  // TABLA.CAMPO
    bool descendente = false;
};

struct Definicion {
    QString titulo;
    QPageLayout pagina;
    QString tabla;  // the main table
    std::vector<Union> uniones;
    std::vector<CampoOrden> orden;  // the order when the print gives no sort fields
    Banda encabezadoReporte, encabezadoPagina, piePagina, pieReporte;
    QString campoGrupo;  // TABLA.CAMPO; empty: no group
    Banda encabezadoGrupo, pieGrupo;
    std::vector<Banda> detalle;

    // The declared tables: the main one and the joined ones.
    QStringList Tablas() const;
    // Every TABLA.CAMPO the definition reads, upper-cased, without repeats.
    QStringList Campos() const;
};

// Reads a definition file; raises VbError when it is missing, not valid JSON,
// or names a table or field that is no plain identifier or no declared table.
Definicion LeeDefinicion(const QString& ruta);
// The same from the text itself; `origen` names it in errors.
Definicion LeeDefinicionTexto(const QByteArray& texto, const QString& origen);

// Whether TABLA.CAMPO names a declared table and a plain field name.
bool CampoDeclarado(const Definicion& d, const QString& campo);

// The {TABLA.CAMPO} placeholders of a text, upper-cased.
QStringList CamposDeTexto(const QString& texto);

}  // namespace qz::reporte
