#pragma once
// The LIKE search over the suite's master tables: one SELECT built from the
// table's search definition, the typed text and the caller's filter, shown in
// the search component, which hands back the key of the chosen row.
#include <QString>
#include <QStringList>
#include <memory>

namespace qz {

// What the LIKE search asks of the search component. The program's one works
// on gConsultas(); tests may put their own in its place.
class ComponenteBusqueda {
public:
    virtual ~ComponenteBusqueda() = default;
    virtual void SetCampoClave(const QString& campo) = 0;
    virtual QStringList ColumnasBusqueda() const = 0;
    // Shows the rows of the statement and returns once the user chose or left.
    virtual void MostrarBusqueda(const QString& sentencia, const QStringList* columnas) = 0;
    virtual QString ValorElegido() const = 0;
};

// Installs a component (nullptr restores the program's); returns the previous one.
std::unique_ptr<ComponenteBusqueda> SetComponenteBusqueda(std::unique_ptr<ComponenteBusqueda> componente);

// The row limit of the searches from the "TopConsArt" text: its leading
// number to the nearest whole number (halves to even); 1000 when that is not
// a positive number.
int LimiteConsultaLike(const QString& topConsArt);

// Looks up one row of `entidad` by the typed `texto` (which the search may
// change: a configured title empties it, the contains-match article search
// puts "%" for its blanks) and stores the trimmed key of the chosen row in
// `resultado`. `filtro` is an SQL condition joined to the WHERE clause. The
// three parts are written by the delivery-addressee search only.
void SubConsultaLike(const QString& entidad, QString& texto, QString& resultado, int reservado,
                     bool excluyeSuspendidos, const QString& filtro, QString& segundaParte,
                     QString& terceraParte, QString& cuartaParte);
// The same for the searches that give back no parts.
void SubConsultaLike(const QString& entidad, QString& texto, QString& resultado, int reservado = 0,
                     bool excluyeSuspendidos = false, const QString& filtro = QString());

}  // namespace qz
