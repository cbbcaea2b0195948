/*
 * Builds a random table from a shared std::mt19937, along with the SQL texts that create, fill,
 * edit, search and drop it. The constructor draws the key, the dates to repeat, the columns, how
 * the grid's SQL reads the table, and the filling script. Later calls to Edicion and TextoBusqueda
 * keep drawing from the same generator, so a seed replays only if the calls come in the same
 * order. Fila and Edicion keep vivas_ as the N of the rows the scripts leave, and claves_ keeps
 * each key literal new. Scripts separate their statements with '\r'.
 */
#include "TablaAzar.h"

#include <QDateTime>
#include <algorithm>
#include <iterator>

namespace qz::test {
namespace {

// Blanks at either end and inside, both cases, accents, a quote, LIKE's own wildcards, digits.
const char* const kPalabras[] = {"Ana",   "ana",    "ANA ",     " José", "jose",    "Ñandú",
                                 "ñandu", "O'Neil", "bomba 12", "Bomba", "válvula", "Válvula  doble",
                                 "x_1",   "100",    "50% off",  "Ab",    "ab",      "b",
                                 "Zeta"};

// The pool of non-key columns; the constructor shuffles it and keeps one to four. Libre has no
// declared type, so Creacion writes its name alone, and the blank in Nombre Corto is why names are
// bracketed.
const ColumnaAzar kOtras[] = {{"Nombre", "NVARCHAR(40)", ClaseColumna::Texto},
                              {"Cantidad", "INT", ClaseColumna::Entero},
                              {"Precio", "FLOAT", ClaseColumna::Real},
                              {"Fecha", "DATETIME", ClaseColumna::Fecha},
                              {"Activo", "BIT", ClaseColumna::Bit},
                              {"Datos", "VARBINARY(8)", ClaseColumna::Bytes},
                              {"Libre", "", ClaseColumna::Libre},
                              {"Notas", "NTEXT", ClaseColumna::Largo},
                              {"Nombre Corto", "VARCHAR(20)", ClaseColumna::Texto},
                              {"Alta", "DATETIME", ClaseColumna::Fecha}};

// Every key is named ID, so the key is found by its name; only its declared type and class vary.
const ColumnaAzar kClaves[] = {
    {"ID", "INTEGER", ClaseColumna::Entero}, {"ID", "INT", ClaseColumna::Entero},
    {"ID", "BIGINT", ClaseColumna::Entero},  {"ID", "NVARCHAR(20)", ClaseColumna::Texto},
    {"ID", "FLOAT", ClaseColumna::Real},     {"ID", "DATETIME", ClaseColumna::Fecha}};

QString Corchetes(const QString& nombre) {
    return QLatin1Char('[') + nombre + QLatin1Char(']');
}

// Doubles each quote, so O'Neil becomes 'O''Neil'.
QString Comillas(QString texto) {
    return QLatin1Char('\'') + texto.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

}  // namespace

TablaAzar::TablaAzar(std::mt19937& azar, const QString& nombre) : azar_(azar), tabla_(nombre) {
    clave_ = kClaves[Entre(0, static_cast<int>(std::size(kClaves)) - 1)];
    // A few dates the date columns repeat, across months and years.
    for (int i = Entre(2, 9); i > 0; --i) fechas_.push_back(FechaAzar(Uno(3)));
    std::vector<ColumnaAzar> otras(std::begin(kOtras), std::end(kOtras));
    std::shuffle(otras.begin(), otras.end(), azar_);
    // One to four of the shuffled columns are kept; N and the key then go in at random positions,
    // so neither has a fixed place.
    otras.resize(static_cast<size_t>(Entre(1, 4)));
    columnas_ = otras;
    columnas_.insert(columnas_.begin() + Entre(0, static_cast<int>(columnas_.size())),
                     {"N", "INT", ClaseColumna::Entero});
    columnas_.insert(columnas_.begin() + Entre(0, static_cast<int>(columnas_.size())), clave_);

    // Draws 1 to 20: 1-3 (15%) gives an own condition, 4-5 (10%) an own order, 6-9 (20%) a view,
    // and the rest (55%) the bare table. condicionPropia_ stays empty outside the first case.
    const int forma = Entre(1, 20);
    fuente_ = tabla_;
    if (forma <= 3) {
        condicionPropia_ = QStringLiteral("N % 4 <> 1");
        sql_ = QStringLiteral("SELECT * FROM %1 WHERE %2").arg(tabla_, condicionPropia_);
    } else if (forma <= 5) {
        // The SQL's own order, by a column that may repeat its values.
        QString por = clave_.nombre;
        // Keeps the last column that is not Largo, N or the key; when none qualifies, the order
        // falls back to the key.
        for (const ColumnaAzar& c : columnas_)
            if (c.clase != ClaseColumna::Largo && c.nombre != QLatin1String("N") && c.nombre != clave_.nombre)
                por = c.nombre;
        sql_ = QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(tabla_, Corchetes(por));
    } else if (forma <= 9) {
        vista_ = QStringLiteral("V") + tabla_;
        fuente_ = vista_;
        QStringList lista;
        // The view always keeps N and the key, keeps each other column with probability 3/4, and
        // drops the rows whose N is a multiple of 5.
        for (const ColumnaAzar& c : columnas_)
            if (c.nombre == QLatin1String("N") || c.nombre == clave_.nombre || !Uno(4))
                lista << Corchetes(c.nombre);
        definicionVista_ = QStringLiteral("CREATE VIEW %1 AS SELECT %2 FROM %3 WHERE N % 5 <> 0")
                               .arg(vista_, lista.join(QStringLiteral(", ")), tabla_);
        sql_ = QStringLiteral("SELECT * FROM ") + vista_;
    } else {
        sql_ = QStringLiteral("SELECT * FROM ") + tabla_;
    }

    // One table in ten gets 0 to 3 rows, so empty and nearly empty grids are covered.
    const int filas = Uno(10) ? Entre(0, 3) : Entre(4, 70);
    llenado_ = QStringLiteral("BEGIN TRANSACTION\r");
    // N counts from siguiente_, so the fill numbers its rows 1..filas and later inserts go on from
    // there.
    for (int i = 0; i < filas; ++i) llenado_ += Fila(siguiente_++) + QLatin1Char('\r');
    llenado_ += QStringLiteral("COMMIT TRANSACTION");
}

QString TablaAzar::Creacion() const {
    QStringList definiciones;
    for (const ColumnaAzar& c : columnas_) {
        QString d = Corchetes(c.nombre);
        if (!c.tipo.isEmpty()) d += QLatin1Char(' ') + c.tipo;
        // The key gets PRIMARY KEY and N gets NOT NULL UNIQUE; the view's definition follows the
        // table it selects from.
        if (c.nombre == clave_.nombre) d += QStringLiteral(" PRIMARY KEY");
        if (c.nombre == QLatin1String("N")) d += QStringLiteral(" NOT NULL UNIQUE");
        definiciones << d;
    }
    QString script =
        QStringLiteral("CREATE TABLE %1 (%2)").arg(tabla_, definiciones.join(QStringLiteral(", ")));
    if (!definicionVista_.isEmpty()) script += QLatin1Char('\r') + definicionVista_;
    return script;
}

QString TablaAzar::Borrado() const {
    // The view is dropped before the table it reads.
    return (vista_.isEmpty() ? QString() : QStringLiteral("DROP VIEW ") + vista_ + QLatin1Char('\r')) +
           QStringLiteral("DROP TABLE ") + tabla_;
}

bool TablaAzar::EsFecha(const QString& columna) const {
    return std::any_of(columnas_.begin(), columnas_.end(), [&](const ColumnaAzar& c) {
        return c.clase == ClaseColumna::Fecha && c.nombre.compare(columna, Qt::CaseInsensitive) == 0;
    });
}

QString TablaAzar::FechaAzar(bool conHora) {
    // Days stop at 28 so that every month is valid. With an hour, the seconds are always 00;
    // without one, two dates in three still carry 00:00:00 and the rest are the bare date.
    const QDate dia(Entre(2023, 2025), Entre(1, 12), Entre(1, 28));
    QString texto = dia.toString(QStringLiteral("yyyy-MM-dd"));
    if (conHora)
        texto += QStringLiteral(" %1:%2:00")
                     .arg(Entre(0, 23), 2, 10, QLatin1Char('0'))
                     .arg(Entre(0, 59), 2, 10, QLatin1Char('0'));
    else if (!Uno(3))
        texto += QStringLiteral(" 00:00:00");
    return texto;
}

QString TablaAzar::ClaveNueva() {
    // Draws until a literal not yet in claves_ comes up.
    for (;;) {
        QString k;
        switch (clave_.clase) {
            case ClaseColumna::Texto: {
                static const char* const prefijos[] = {"k", "K", "é", "Ñ", " x", "_", "a b", "Z"};
                // The number alone tells keys apart: the column's collation takes "k1" and "K1" as one.
                const int numero = Entre(0, 999);
                // Text keys are checked by their number first, so "k5" and "K5" are never both
                // drawn; the set holds these bare numbers beside the quoted literals.
                if (!claves_.insert(QString::number(numero)).second) continue;
                k = Comillas(QString::fromUtf8(prefijos[Entre(0, 7)]) + QString::number(numero));
                break;
            }
            case ClaseColumna::Real:
                // Steps of 1/8 from -50 to 50 (-400 gives -50); such values are exact in binary,
                // so 17 digits print them without noise.
                k = QString::number(Entre(-400, 400) / 8.0, 'g', 17);
                break;
            case ClaseColumna::Fecha:
                // Steps of 1733 seconds from 2023-06-01, up to 40000 of them (69,320,000 seconds,
                // a little over two years), so the minutes and seconds vary.
                k = Comillas(QDateTime(QDate(2023, 6, 1), QTime(0, 0))
                                 .addSecs(static_cast<qint64>(Entre(0, 40000)) * 1733)
                                 .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
                break;
            default:
                // Draws -999..999; for BIGINT, half the time the number is multiplied by
                // 100000000000007, which passes the 32-bit range and still fits a long long. A 0
                // stays 0, and the set rejects its repeat.
                k = QString::number(
                    static_cast<long long>(Entre(-999, 999)) *
                    (clave_.tipo == QLatin1String("BIGINT") && Uno(2) ? 100000000000007LL : 1));
                break;
        }
        if (claves_.insert(k).second) return k;
    }
}

QString TablaAzar::Valor(const ColumnaAzar& c) {
    // One value in eight is NULL for every class; each chained Uno call below takes a share of
    // what remains.
    if (Uno(8)) return QStringLiteral("NULL");
    const auto palabra = [&] {
        return QString::fromUtf8(kPalabras[Entre(0, static_cast<int>(std::size(kPalabras)) - 1)]);
    };
    switch (c.clase) {
        case ClaseColumna::Texto:
        case ClaseColumna::Largo:
            // A text sometimes takes a cast of raw bytes or a blob literal in place of a quoted
            // word.
            if (Uno(15)) return QStringLiteral("CAST(X'%1' AS TEXT)").arg(Uno(2) ? "C341" : "FF62");
            if (Uno(30)) return QStringLiteral("X'6162'");
            return Comillas(palabra());
        case ClaseColumna::Entero:
            // An integer column sometimes gets a real, a quoted text, or 5000000000, which is
            // beyond 32 bits.
            if (Uno(12)) return QStringLiteral("2.5");
            if (Uno(15)) return Comillas(Uno(2) ? QStringLiteral("abc") : QStringLiteral("7 "));
            if (Uno(20)) return QStringLiteral("5000000000");
            return QString::number(Entre(-3, 12));
        case ClaseColumna::Real:
            if (Uno(15)) return Comillas(QStringLiteral("x"));
            return QString::number(Entre(-20, 20) / 4.0, 'g', 17);
        case ClaseColumna::Fecha:
            // fechas_ always holds 2 to 9 dates, so the index is never out of range.
            return Comillas(fechas_[static_cast<size_t>(Entre(0, static_cast<int>(fechas_.size()) - 1))]);
        case ClaseColumna::Bit:
            return QString::number(Entre(0, 1));
        case ClaseColumna::Bytes:
            // Three random bytes, padded to six hex digits; 0xAB gives X'0000ab'.
            return QStringLiteral("X'%1'").arg(
                QString::number(Entre(0, 0xFFFFFF), 16).rightJustified(6, QLatin1Char('0')));
        case ClaseColumna::Libre:
            // The untyped column takes any of five kinds: an integer, a half-step real, a word, a
            // blob or the first stored date.
            switch (Entre(0, 4)) {
                case 0:
                    return QString::number(Entre(-5, 5));
                case 1:
                    return QString::number(Entre(-5, 5) / 2.0, 'g', 17);
                case 2:
                    return Comillas(palabra());
                case 3:
                    return QStringLiteral("X'00FF'");
                default:
                    return Comillas(fechas_.front());
            }
    }
    // Reached only with a class outside the enum's cases.
    return QStringLiteral("NULL");
}

QString TablaAzar::Fila(int n) {
    QStringList nombres, valores;
    // Column names are listed, so the insert holds whatever positions N and the key took.
    for (const ColumnaAzar& c : columnas_) {
        nombres << Corchetes(c.nombre);
        if (c.nombre == QLatin1String("N"))
            valores << QString::number(n);
        else if (c.nombre == clave_.nombre)
            valores << ClaveNueva();
        else
            valores << Valor(c);
    }
    // Each inserted N stays alive until Edicion deletes it.
    vivas_.push_back(n);
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(tabla_, nombres.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
}

std::vector<int> TablaAzar::Algunas() {
    std::vector<int> filas;
    // One to three picks with replacement, so an N may repeat; there are none when no row is
    // alive.
    for (int i = Entre(1, 3); i > 0 && !vivas_.empty(); --i)
        filas.push_back(vivas_[static_cast<size_t>(Entre(0, static_cast<int>(vivas_.size()) - 1))]);
    return filas;
}

QString TablaAzar::Lista(const QString& columna, const std::vector<int>& filas) const {
    QStringList numeros;
    for (int n : filas) numeros << QString::number(n);
    return QStringLiteral(" WHERE %1 IN (%2)").arg(columna, numeros.join(QStringLiteral(", ")));
}

QString TablaAzar::Edicion() {
    // With no row alive only an insert is possible, and the Entre(0, 2) draw is skipped.
    const int que = vivas_.empty() ? 0 : Entre(0, 2);
    if (que == 0) {
        QString script;
        for (int i = Entre(1, 3); i > 0; --i) script += Fila(siguiente_++) + QLatin1Char('\r');
        return script;
    }
    const std::vector<int> filas = Algunas();
    if (que == 1) {
        // Every picked N leaves vivas_, repeats included, so no later edit targets a deleted row.
        for (int n : filas) vivas_.erase(std::remove(vivas_.begin(), vivas_.end(), n), vivas_.end());
        return QStringLiteral("DELETE FROM ") + tabla_ + Lista(QStringLiteral("N"), filas);
    }
    std::vector<ColumnaAzar> cambiables;
    for (const ColumnaAzar& c : columnas_)
        if (c.nombre != QLatin1String("N") && c.nombre != clave_.nombre) cambiables.push_back(c);
    const ColumnaAzar& c = cambiables[static_cast<size_t>(Entre(0, static_cast<int>(cambiables.size()) - 1))];
    // Valor is drawn once, so every picked row gets the same new value.
    return QStringLiteral("UPDATE %1 SET %2 = %3").arg(tabla_, Corchetes(c.nombre), Valor(c)) +
           Lista(QStringLiteral("N"), filas);
}

QString TablaAzar::TextoBusqueda(const QString& campo) {
    const auto fecha = [&] {
        const QString f = fechas_[static_cast<size_t>(Entre(0, static_cast<int>(fechas_.size()) - 1))];
        // Rewrites the stored date day-first, as the user types it; "2024-07-15 00:00:00" becomes
        // "15/07/2024".
        return QDate::fromString(f.left(10), QStringLiteral("yyyy-MM-dd"))
            .toString(QStringLiteral("dd/MM/yyyy"));
    };
    // A date field takes only a date (else a message): one of the stored ones, or one no row holds.
    if (EsFecha(campo)) return Uno(8) ? QStringLiteral("02/03/1999") : fecha();
    if (Uno(8)) return QStringLiteral("zzq");
    if (campo.compare(QLatin1String("Todos"), Qt::CaseInsensitive) == 0 && Uno(4)) return fecha();
    QString texto;
    switch (Entre(0, 2)) {
        case 0: {
            const QString p =
                QString::fromUtf8(kPalabras[Entre(0, static_cast<int>(std::size(kPalabras)) - 1)]);
            const int desde = Entre(0, static_cast<int>(p.size()) - 1);
            // A piece of one to four characters of a word; "Ñandú" from 2 for 3 gives "ndú", and
            // past the end mid returns fewer characters.
            texto = p.mid(desde, Entre(1, 4));
            break;
        }
        case 1:
            texto = QString::number(Entre(0, 12));
            break;
        default:
            texto = QString::fromUtf8(Uno(2) ? "a" : (Uno(2) ? "é" : "."));
            break;
    }
    // A piece of blanks only, such as the " " of " José", becomes "a".
    return texto.trimmed().isEmpty() ? QStringLiteral("a") : texto;
}

QString TablaAzar::Descripcion() const {
    // The '\r' statement separators become line breaks for the report.
    return QString(Creacion() + QStringLiteral("\nSQL: ") + sql_ + QStringLiteral("\n") + llenado_)
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

}  // namespace qz::test
