#pragma once
// A random table for the grid's seeded differential, and the edits another
// station makes to it between the user's moves. Its rows are named by N, a
// number of their own that no edit changes and that the grid shows in a
// column of its own; the key is of one of several declared types; the other
// columns mix declared types with values of other stored kinds (reals in an
// integer column, texts in numeric ones, bytes that are not UTF-8 in texts,
// any kind in an untyped column), date-times across months and years (their
// day-first texts in another order than the dates), Nulls and repeated
// values. The grid reads the table itself, the table under a condition of the
// SQL's own, the table in an order of the SQL's own, or a view over it.
#include <QString>
#include <QStringList>
#include <random>
#include <set>
#include <vector>

namespace qz::test {

enum class ClaseColumna { Texto, Entero, Real, Fecha, Bit, Bytes, Libre, Largo };

struct ColumnaAzar {
    QString nombre;  // as declared, without brackets
    QString tipo;    // the declared type
    ClaseColumna clase;
};

class TablaAzar {
public:
    // Table `nombre`, and view "V" + `nombre` when the grid reads one.
    TablaAzar(std::mt19937& azar, const QString& nombre);

    // The script that makes the table (and the view) and fills it.
    QString Creacion() const;
    QString Llenado() const { return llenado_; }
    QString Borrado() const;
    // The SQL the grid is given, and what it reads: the table or the view.
    QString Sql() const { return sql_; }
    QString Fuente() const { return fuente_; }
    // The SQL's own condition ("" when none).
    QString CondicionPropia() const { return condicionPropia_; }
    QString Clave() const { return clave_.nombre; }
    const std::vector<ColumnaAzar>& Columnas() const { return columnas_; }
    bool EsFecha(const QString& columna) const;

    // An edit of another station: rows added, deleted, or a column of some rows changed.
    QString Edicion();
    // A text the user may search for in `campo` ("Todos" or a column): part
    // of a value stored, a date of a date column as the user types it, or
    // something no row holds.
    QString TextoBusqueda(const QString& campo);

    // What a failing seed's report shows.
    QString Descripcion() const;

private:
    int Entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar_); }
    bool Uno(int de) { return Entre(1, de) == 1; }
    QString ClaveNueva();
    QString Valor(const ColumnaAzar& c);
    QString FechaAzar(bool conHora);
    QString Fila(int n);
    QString Lista(const QString& columna, const std::vector<int>& filas) const;
    std::vector<int> Algunas();

    std::mt19937& azar_;
    QString tabla_, vista_, sql_, fuente_, condicionPropia_, definicionVista_, llenado_;
    ColumnaAzar clave_;
    std::vector<ColumnaAzar> columnas_;  // the key and N first, in declared order
    std::set<QString> claves_;           // every key literal used, so that none comes twice
    std::vector<int> vivas_;             // the N of the rows there are
    int siguiente_ = 1;
    std::vector<QString> fechas_;  // the date literals stored, "yyyy-mm-dd..."
};

}  // namespace qz::test
