/*
 * Lays out a report and paints it on a paged device in three passes. Bloques walks the main rows
 * and records, in print order, each present band whose condition holds, with its height: report
 * header, group header and footer, detail bands, linked sub-report bands and report footer. Pagina
 * gives each block a page and a top position between the page header and footer. Pinta draws the
 * blocks page by page, then the page header and footer, using the main rows on that page. Sizes in
 * the definition are millimetres, and mm_ converts them to device units.
 */
#include "platform/services/ReporteRender.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>
#include <algorithm>

#include "platform/data/VbError.h"
#include "platform/services/Rtf.h"

namespace qz::reporte {
namespace {

// One band as placed on the pages: the band, the rows it reads and its height.
struct Bloque {
    const Banda* banda = nullptr;
    const Filas* filas = nullptr;
    // The row that the band's texts read, in `filas`; for a sub-report band this is a row of the
    // sub-report's own rows.
    size_t fila = 0;
    size_t filaPrincipal = 0;  // the main report's row, for the page header and footer
    double alto = 0;
    // Set by Pagina: a zero-based page and a top in device units; both stay 0 until then.
    int pagina = 0;
    double y = 0;
};

QFont FuenteQt(const reporte::Fuente& f) {
    QFont font(f.familia);
    font.setPointSizeF(f.puntos);
    font.setBold(f.negrita);
    font.setItalic(f.cursiva);
    // Without ligatures the words of the PDF stay searchable and copyable.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

int Banderas(Alineacion a) {
    const int h = a == Alineacion::Centro    ? Qt::AlignHCenter
                  : a == Alineacion::Derecha ? Qt::AlignRight
                                             : Qt::AlignLeft;
    // Every item is top-aligned and word-wrapped, so AltoTexto measures with the same flags that
    // PintaTexto draws with.
    return h | Qt::AlignTop | Qt::TextWordWrap;
}

// `primera`: the first row of the band's group, which a condition on it reads.
bool Cumple(const Banda& b, const Filas* filas, size_t fila, size_t primera) {
    // A band with no condition field always prints.
    if (b.campoCondicion.isEmpty()) return true;
    if (b.condicionEnPrimera) fila = primera;
    // The field's value is compared with spaces trimmed and without regard to case; with no rows
    // it is compared as an empty string.
    const QString valor = filas ? filas->Valor(fila, b.campoCondicion).toString().trimmed() : QString();
    return b.valoresCondicion.contains(valor, Qt::CaseInsensitive);
}

class Pintor {
public:
    Pintor(const DatosReporte& d, QPaintDevice& dev) : datos_(d), dev_(dev), mm_(dev.logicalDpiY() / 25.4) {}

    // Example with a group field and rows A, A, B: report header, group header(0), details 0 and
    // 1, group footer(1), group header(2), detail 2, group footer(2), report footer.
    std::vector<Bloque> Bloques() {
        std::vector<Bloque> r;
        const Definicion& def = datos_.definicion;
        const Filas& filas = datos_.filas;
        const size_t n = filas.filas.size();
        // With no rows, the report header and footer get no rows, so their fields print empty.
        const Filas* primera = n ? &filas : nullptr;
        Agrega(r, def.encabezadoReporte, primera, 0, 0, 0);
        size_t inicioGrupo = 0;
        for (size_t i = 0; i < n; ++i) {
            if (!def.campoGrupo.isEmpty() && (i == 0 || CambiaGrupo(i))) {
                // The footer of the ending group reads that group's last row, i-1, and takes the
                // group's first row for a condition on the first row.
                if (i > 0) Agrega(r, def.pieGrupo, &filas, i - 1, i - 1, inicioGrupo);
                inicioGrupo = i;
                Agrega(r, def.encabezadoGrupo, &filas, i, i, inicioGrupo);
            }
            for (const Banda& b : def.detalle) Agrega(r, b, &filas, i, i, inicioGrupo);
        }
        if (!def.campoGrupo.isEmpty() && n) Agrega(r, def.pieGrupo, &filas, n - 1, n - 1, inicioGrupo);
        Agrega(r, def.pieReporte, primera, n ? n - 1 : 0, n ? n - 1 : 0, 0);
        return r;
    }

    // Places the blocks between the page header and footer; returns the pages.
    int Pagina(std::vector<Bloque>& bloques) {
        const Definicion& def = datos_.definicion;
        // The header and footer are measured with row 0 and no page numbers.
        const double arriba = AltoBanda(def.encabezadoPagina, ContextoPrincipal(0));
        const double abajo = dev_.height() - AltoBanda(def.piePagina, ContextoPrincipal(0));
        int pagina = 0;
        double y = arriba;
        for (Bloque& b : bloques) {
            // A block that does not fit moves to a new page unless it already starts at the top,
            // so an oversized block stays where it is. Example: arriba 20, abajo 280, y 250, alto
            // 40 gives a new page at y 20.
            if (y + b.alto > abajo && y > arriba) {
                ++pagina;
                y = arriba;
            }
            b.pagina = pagina;
            b.y = y;
            y += b.alto;
        }
        // pagina is zero-based, so this is the page count; with no blocks it is 1.
        return pagina + 1;
    }

    void Pinta(QPagedPaintDevice& dev, const std::vector<Bloque>& bloques, int paginas) {
        QPainter p;
        if (!p.begin(&dev))
            throw VbError(kErrInvalidArgument, QStringLiteral("No se puede imprimir el reporte"),
                          QStringLiteral("ClsReporte"));
        const Definicion& def = datos_.definicion;
        size_t siguiente = 0;
        for (int pagina = 0; pagina < paginas; ++pagina) {
            // The first page exists once the painter begins, so only the later pages are opened.
            if (pagina > 0) dev.newPage();
            const size_t desde = siguiente;
            while (siguiente < bloques.size() && bloques[siguiente].pagina == pagina) {
                const Bloque& b = bloques[siguiente++];
                PintaBanda(p, *b.banda, Ctx(b.filas, b.fila, pagina, paginas), b.y);
            }
            // A page with no blocks uses row 0 for both its header and its footer.
            const size_t primera = desde < siguiente ? bloques[desde].filaPrincipal : 0;
            const size_t ultima = desde < siguiente ? bloques[siguiente - 1].filaPrincipal : primera;
            // The page header and footer are drawn after the blocks, so they cover the blocks
            // where they overlap.
            PintaBanda(p, def.encabezadoPagina, ContextoPrincipal(primera, pagina, paginas), 0);
            const Contexto pie = ContextoPrincipal(ultima, pagina, paginas);
            PintaBanda(p, def.piePagina, pie, dev_.height() - AltoBanda(def.piePagina, pie));
        }
        p.end();
    }

private:
    bool CambiaGrupo(size_t i) const {
        const Filas& f = datos_.filas;
        const QString campo = datos_.definicion.campoGrupo;
        // The comparison trims spaces and ignores case, the same way Cumple compares values.
        return f.Valor(i, campo).toString().trimmed().compare(f.Valor(i - 1, campo).toString().trimmed(),
                                                              Qt::CaseInsensitive) != 0;
    }

    Contexto Ctx(const Filas* filas, size_t fila, int pagina = 0, int paginas = 0) const {
        // The page becomes one-based for {Pagina}. Heights measured in Bloques use the defaults,
        // so {Pagina} reads 1 and {Paginas} reads 0 there.
        return {filas, fila, &datos_.formulas, pagina + 1, paginas};
    }

    Contexto ContextoPrincipal(size_t fila, int pagina = 0, int paginas = 0) const {
        return Ctx(datos_.filas.filas.empty() ? nullptr : &datos_.filas, fila, pagina, paginas);
    }

    void Agrega(std::vector<Bloque>& r, const Banda& b, const Filas* filas, size_t fila, size_t principal,
                size_t primeraDelGrupo) {
        // A band that is skipped also skips its sub-reports.
        if (!b.presente || !Cumple(b, filas, fila, primeraDelGrupo)) return;
        r.push_back({&b, filas, fila, principal, AltoBanda(b, Ctx(filas, fila)), 0, 0});
        if (!filas) return;
        for (const SubreporteEnBanda& s : b.subreportes) {
            // s.numero counts from 1 into the three sub-report slots; an empty slot is passed
            // over.
            const auto& sub = datos_.subreportes[static_cast<size_t>(s.numero - 1)];
            if (!sub) continue;
            const std::vector<size_t>& suyas = sub->Vinculadas(*filas, fila, s.vinculos);
            if (suyas.empty()) continue;
            // The sub-report header reads its first linked row and the footer its last. The detail
            // bands repeat for each linked row. Every block keeps the main row `principal` for the
            // page header and footer.
            AgregaSub(r, sub->definicion.encabezadoReporte, sub->filas, suyas.front(), suyas.front(),
                      principal);
            for (size_t i : suyas)
                for (const Banda& d : sub->definicion.detalle)
                    AgregaSub(r, d, sub->filas, i, suyas.front(), principal);
            AgregaSub(r, sub->definicion.pieReporte, sub->filas, suyas.back(), suyas.front(), principal);
        }
    }

    // A sub-report's own bands; its sub-reports are not followed.
    void AgregaSub(std::vector<Bloque>& r, const Banda& b, const Filas& filas, size_t fila, size_t primera,
                   size_t principal) {
        if (!b.presente || !Cumple(b, &filas, fila, primera)) return;
        r.push_back({&b, &filas, fila, principal, AltoBanda(b, Ctx(&filas, fila)), 0, 0});
    }

    double AltoTexto(const Elemento& e, const QString& texto) const {
        const double ancho = e.ancho * mm_;
        if (EsRtf(texto)) {
            QTextDocument doc;
            PreparaDocumento(doc, e, texto, ancho);
            return doc.size().height();
        }
        const QFontMetricsF fm(FuenteQt(e.fuente), &dev_);
        // The box is 1e6 tall so that the wrapped text takes its full height instead of being cut
        // off.
        return fm.boundingRect(QRectF(0, 0, ancho, 1e6), Banderas(e.alineacion), texto).height();
    }

    void PreparaDocumento(QTextDocument& doc, const Elemento& e, const QString& texto, double ancho) const {
        doc.documentLayout()->setPaintDevice(&dev_);
        doc.setDefaultFont(FuenteQt(e.fuente));
        doc.setDocumentMargin(0);
        LeeRtf(texto, doc);
        doc.setTextWidth(ancho);
    }

    double AltoBanda(const Banda& b, const Contexto& c) const {
        if (!b.presente) return 0;
        double alto = b.alto * mm_;
        for (const Elemento& e : b.elementos)
            if (e.crece && !e.linea)
                alto = std::max(alto, e.y * mm_ + std::max(e.alto * mm_, AltoTexto(e, Limpio(e, c))));
        return alto;
    }

    static QString Limpio(const Elemento& e, const Contexto& c) {
        // CRLF becomes LF, so a Windows line break counts as one line both when measuring and when
        // drawing.
        return TextoElemento(e, c).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    }

    void PintaBanda(QPainter& p, const Banda& b, const Contexto& c, double y) const {
        if (!b.presente) return;
        for (const Elemento& e : b.elementos) {
            const QRectF r(e.x * mm_, y + e.y * mm_, e.ancho * mm_, e.alto * mm_);
            if (e.linea) {
                // A line item draws only the top edge of its rectangle.
                p.drawLine(r.topLeft(), r.topRight());
                continue;
            }
            const QString texto = Limpio(e, c);
            // Only growing items take their measured height; a fixed item keeps its set height,
            // and the clip trims any overflow.
            const double alto = e.crece ? std::max(r.height(), AltoTexto(e, texto)) : r.height();
            PintaTexto(p, e, texto, QRectF(r.topLeft(), QSizeF(r.width(), alto)));
        }
    }

    void PintaTexto(QPainter& p, const Elemento& e, const QString& texto, const QRectF& r) const {
        p.save();
        p.setClipRect(r);
        if (EsRtf(texto)) {
            QTextDocument doc;
            PreparaDocumento(doc, e, texto, r.width());
            // drawContents paints from the origin, so the painter is moved to the item's corner.
            p.translate(r.topLeft());
            doc.drawContents(&p, QRectF(QPointF(0, 0), r.size()));
        } else {
            p.setFont(FuenteQt(e.fuente));
            p.drawText(r, Banderas(e.alineacion), texto);
        }
        p.restore();
    }

    const DatosReporte& datos_;
    QPaintDevice& dev_;
    double mm_;  // device units per millimetre
};

}  // namespace

const std::vector<size_t>& Subreporte::Vinculadas(const Filas& principal, size_t fila,
                                                  const Vinculos& vinculos) const {
    // Returned by reference when no index matches the link list, so the caller gets an empty list
    // that stays valid.
    static const std::vector<size_t> ninguna;
    for (const IndiceVinculos& i : indices)
        if (i.Campos() == vinculos) return i.Vinculadas(principal, fila);
    return ninguna;
}

int PintaReporte(const DatosReporte& datos, QPagedPaintDevice& dispositivo) {
    // The layout is set before the painter measures, because Pagina and Pinta read the device's
    // height.
    dispositivo.setPageLayout(datos.definicion.pagina);
    Pintor pintor(datos, dispositivo);
    std::vector<Bloque> bloques = pintor.Bloques();
    const int paginas = pintor.Pagina(bloques);
    pintor.Pinta(dispositivo, bloques, paginas);
    return paginas;
}

}  // namespace qz::reporte
