// The summary grid of a document window: one block per visible tab of the
// line grids, the articles' breakdown by code, category or type, and the
// closing row.
#include <cmath>

#include "documents/ClsCmnCptes.h"
#include "documents/GrillasCpte.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/SSTab.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/ErrorAnswer.h"
#include "startup/Formatos.h"

namespace qz {

namespace {

constexpr std::int32_t kColorBloque = 12648447;    // light yellow
constexpr std::int32_t kColorDesglose = 12640511;  // light orange
constexpr std::int32_t kColorCierre = 16711680;    // blue

// Where the articles are grouped and where a group's description comes from.
struct Agrupacion {
    int columna = 0;
    QString tabla, columnaClave;
};

Agrupacion AgrupacionDe(bool AbiertoPorRubro, bool AbiertoPorTipo) {
    if (AbiertoPorRubro) return {25, QStringLiteral("V_ta_Rubros"), QStringLiteral("IdRubro")};
    if (AbiertoPorTipo) return {24, QStringLiteral("V_ta_TipoArticulo"), QStringLiteral("IDTIPO")};
    // The default groups by column 0. Its empty table makes Descripcion return an empty text.
    return {};  // by article code, with no description
}

class Totalizador {
public:
    // Every step shares respuesta_, so once a failure is answered by leaving, Sigue is false and
    // every later block and row is skipped.
    Totalizador(const ClsCmnCptes& motor, FlexGrid& resumen)
        : motor_(motor), resumen_(resumen), respuesta_(Reportero()) {}

    bool Sigue() const { return !respuesta_.Left(); }

    template <class Fn>
    bool Paso(Fn&& paso) {
        return respuesta_.Step(std::forward<Fn>(paso));
    }

    // Writes the summary's last row, colours it and adds the next one.
    bool Fila(const QString& c0, const QString& c1, const QString& c2, std::int32_t color) {
        return Paso([&] {
            // Writes into the last row and then grows the grid by one, so an empty row is always
            // left at the end. With 2 rows, row 1 is written and the grid gets 3.
            const int r = resumen_.Rows() - 1;
            resumen_.SetTextMatrix(r, 0, c0);
            // A null c1 or c2 leaves that cell's earlier text in place.
            if (!c1.isNull()) resumen_.SetTextMatrix(r, 1, c1);
            if (!c2.isNull()) resumen_.SetTextMatrix(r, 2, c2);
            FlexGrid* grilla = &resumen_;
            motor_.PintarFila(r, grilla, color);
            resumen_.SetRows(r + 2);
        });
    }

    // A block's grid that is no object is reported; going on counts nothing in it.
    bool HayGrilla(const FlexGrid* grilla) {
        // A null grid goes through RequiereGrilla inside a step, so the shared answer decides
        // whether the summary goes on.
        if (!grilla) Paso([] { RequiereGrilla(nullptr); });
        return grilla != nullptr;
    }

    void Tareas(FlexGrid* grilla, const QString& titulo) {
        double minutos = 0;
        int cuenta = 0;
        const bool hay = HayGrilla(grilla);
        // Row 0 is the header, and counting stops as soon as Sigue turns false.
        for (int r = 1; hay && r < grilla->Rows() && Sigue(); ++r) {
            Paso([&] {
                if (!FilaUsada(*grilla, r)) return;
                const double m = HoraAMinutos(grilla->TextMatrix(r, 2), QStringLiteral("HHHH"),
                                              QStringLiteral("MM"), true);
                // Each line is rounded before it is added: two lines of 30.4 minutes total 60, not
                // 61.
                minutos += std::nearbyint(m);  // whole minutes per line, as the time text is kept
                ++cuenta;
            });
        }
        QString total;
        if (Sigue()) Paso([&] { total = MinutosAHora(minutos); });
        // The block row holds the tab caption, the count of used rows and the total as time text.
        if (Sigue()) Fila(titulo, QString::number(cuenta), total, kColorBloque);
    }

    void Articulos(FlexGrid* grilla, const QString& titulo, const Agrupacion& grupo) {
        // The global list is reset to one empty entry, so codes from an earlier call never carry
        // over.
        gListaNombres.assign(1, NombreValor{});
        bool hayArticulos = false;
        double total = 0;
        int cuenta = 0;
        const bool hay = HayGrilla(grilla);
        for (int r = 1; hay && r < grilla->Rows() && Sigue(); ++r) {
            Paso([&] {
                const QString codigo = grilla->TextMatrix(r, grupo.columna).trimmed();
                if (!FilaUsada(*grilla, r)) return;
                hayArticulos = true;
                const double cantidad = gUtil().TextoADoble(grilla->TextMatrix(r, 7));
                // A new code is appended with its quantity; a repeated code adds to its stored
                // text. "A" with 2 and then "A" with 3 stores "5".
                const int i = IndiceNombre(codigo);
                if (i < 0) {
                    gListaNombres.push_back({codigo, gUtil().ValorATexto(cantidad)});
                } else {
                    QString& valor = gListaNombres[static_cast<std::size_t>(i)].Valor;
                    valor = gUtil().ValorATexto(gUtil().TextoADoble(valor) + cantidad);
                }
                total += cantidad;
                ++cuenta;
            });
        }
        // The block row is written even with no used rows; the breakdown needs at least one.
        if (!Sigue() || !Fila(titulo, QString::number(cuenta), gUtil().ValorATexto(total), kColorBloque))
            return;
        if (!hayArticulos) return;
        for (std::size_t i = 0; i < gListaNombres.size() && Sigue(); ++i) {
            const NombreValor entrada = gListaNombres[i];
            QString descripcion;
            // Each breakdown row reads "code-description" and holds the group's summed quantity.
            Paso([&] { descripcion = Descripcion(grupo, entrada.Nombre); });
            if (Sigue())
                Fila(entrada.Nombre + QStringLiteral("-") + descripcion, QString(), entrada.Valor,
                     kColorDesglose);
        }
    }

    void OtrosConceptos(FlexGrid* grilla, const QString& titulo) {
        int cuenta = 0;
        // This tab adds only a count of used rows, with no total.
        if (HayGrilla(grilla)) Paso([&] { cuenta = FilasUsadas(*grilla); });
        if (Sigue()) Fila(titulo, QString::number(cuenta), QString(), kColorBloque);
    }

private:
    static ErrorReporter Reportero() {
        return [](const VbError& e) {
            return gConexion().ControlaError(e, 18, QStringLiteral("TotalizadorControl"));
        };
    }

    static QString Descripcion(const Agrupacion& grupo, const QString& nombre) {
        if (grupo.tabla.isEmpty()) return QString();  // grouped by code: nothing to look up
        // Only the trimmed token that ExtraeToken cuts from the name is looked up, not the whole
        // name.
        const QString clave = gUtil().ExtraeToken(nombre, QString(QChar(255)), QString(QChar(0))).trimmed();
        return gConexion().ObtieneDescripcion(grupo.tabla, clave, QStringLiteral("Descripcion"),
                                              grupo.columnaClave, 8, QString(), true, false);
    }

    const ClsCmnCptes& motor_;
    FlexGrid& resumen_;
    ErrorAnswer respuesta_;
};

}  // namespace

void ClsCmnCptes::TotalizadorControl(FlexGrid* MSFlexGrid1, FlexGrid* MSFlexGrid2, FlexGrid* MSFlexGrid3,
                                     FlexGrid* MSFlexGrid4, SSTab* SSTab1, bool AbiertoPorRubro,
                                     bool AbiertoPorTipo) const {
    // The summary grid and the tab control are required, and without them nothing is drawn. The
    // three line grids may be null, since HayGrilla handles that.
    if (!MSFlexGrid4 || !SSTab1) {
        gConexion().ControlaError(ObjectNotSetError(QStringLiteral("TotalizadorControl")), 18,
                                  QStringLiteral("TotalizadorControl"));
        return;
    }
    Totalizador t(*this, *MSFlexGrid4);
    // Row 1 is not cleared: each block overwrites the cells it writes.
    if (!t.Paso([&] { MSFlexGrid4->SetRows(2); })) return;
    // Tabs 0, 1 and 2 feed grids 1, 2 and 3, and a hidden tab skips its block.
    if (t.Sigue() && SSTab1->TabVisible(0)) t.Tareas(MSFlexGrid1, SSTab1->TabCaption(0));
    if (t.Sigue() && SSTab1->TabVisible(1))
        t.Articulos(MSFlexGrid2, SSTab1->TabCaption(1), AgrupacionDe(AbiertoPorRubro, AbiertoPorTipo));
    if (t.Sigue() && SSTab1->TabVisible(2)) t.OtrosConceptos(MSFlexGrid3, SSTab1->TabCaption(2));
    // The closing colour goes on the empty last row that the final Fila left behind.
    if (t.Sigue()) t.Paso([&] { PintarFila(MSFlexGrid4->Rows() - 1, MSFlexGrid4, kColorCierre); });
}

}  // namespace qz
