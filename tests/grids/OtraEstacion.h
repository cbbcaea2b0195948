#pragma once
// Another station on a connection of its own, beside a grid on table T; each
// screen held against the query run directly: its page's rows, numbered as
// the page's, under the query's count, page list and label.
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <algorithm>
#include <string>
#include <vector>

#include "GrillaDiferencial.h"

namespace qz::test {

class OtraEstacion : public GrillaDiferencial {
protected:
    void SetUp() override {
        GrillaDiferencial::SetUp();
        otra_ = ado::Connection::OpenSqlite(db.conn->SqliteFile());
    }
    void TearDown() override {
        otra_->Close();
        GrillaDiferencial::TearDown();
    }
    // Rows with the keys of `claves`, one each.
    void Inserta(const std::vector<int>& claves) {
        for (int k : claves)
            otra_->Execute(
                QStringLiteral("INSERT INTO T VALUES (%1, 'C%1', 'Nombre %1', '2024-01-01')").arg(k));
    }
    // "" when the screen is the page of `consulta` (the keys in the grid's order); else what differs.
    static std::string EsLaPaginaDeLaConsulta(
        const QzDbGrid& g, const QString& consulta = QStringLiteral("SELECT ID FROM T ORDER BY ID")) {
        const QStringList claves = Claves(consulta);
        const long n = g.Pagesize(), p = g.PaginaActual();
        const long paginas = std::max<long>(1, (static_cast<long>(claves.size()) + n - 1) / n);
        QStringList numeros;
        const QStringList pagina = claves.mid((p - 1) * n, n);
        for (qsizetype i = 0; i < pagina.size(); ++i) numeros << QString::number((p - 1) * n + i + 1);
        const QString quiere = QStringLiteral("Página %1 de %2 | %3 rows | %4 | %5")
                                   .arg(p)
                                   .arg(paginas)
                                   .arg(claves.size())
                                   .arg(numeros.join(' '), pagina.join(' '));
        const QString tiene = QStringLiteral("%1 | %2 rows | %3 | %4")
                                  .arg(g.lblPaginas->text().simplified())
                                  .arg(g.TotalRegistros())
                                  .arg(Columna(g, 0).join(' ').trimmed(), Columna(g, 1).join(' ').trimmed());
        if (tiene == quiere && !g.ConteoPendiente() && g.cboPagSelect->count() == paginas) return {};
        return "shown  " + tiene.toStdString() + "\nquery  " + quiere.toStdString();
    }
    static QStringList Columna(const QzDbGrid& g, int c) { return QzDbGridFixture::Columna(g, c); }
    // Clicks `b` and waits for the count that goes on after it.
    static void Pulsa(QzDbGrid& g, QAbstractButton* b) {
        EXPECT_TRUE(SinParar(g, [&] { b->click(); })) << "the count never arrived";
    }
    ado::ConnectionPtr otra_;
};

}  // namespace qz::test
