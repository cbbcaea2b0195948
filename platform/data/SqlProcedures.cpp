/*
 * Turns an EXEC of a registered procedure into that procedure's statements. Procedures live in one
 * process-wide map keyed by the upper-cased name, so calls match in any case. The map is filled
 * with the built-in ones on first use, and every access shown holds the same mutex. A call is read
 * from its tokens, and its literals are counted against the registration before the body runs.
 * Each refusal throws DbFailure with the server's number and message.
 */
#include "platform/data/SqlProcedures.h"

#include <map>
#include <mutex>

#include "platform/data/DbBackend.h"
#include "platform/data/SqlDialectPasses.h"
#include "platform/data/VbError.h"

namespace qz::sql {
namespace {

using namespace pass;

// argumentos is the exact count a call must give: fewer and more are both refused.
struct Procedimiento {
    int argumentos = 0;
    CuerpoProcedimiento cuerpo;
};

// The suite's procedures the embedded database provides. The memo to a user
// becomes a row of MV_MEMOS stamped with the server's time.
std::map<QString, Procedimiento> Incorporados() {
    std::map<QString, Procedimiento> m;
    m[QStringLiteral("QZ_ENVIAR_MEMO_ADMIN")] = {
        4, [](const QStringList& a) {
            // The literals go in as written, quotes included, so 'x' stays a quoted value. The
            // multi-argument arg() fills %1 to %4 in one pass, so a literal that holds %2 is not
            // filled again.
            return QStringList{QStringLiteral("INSERT INTO MV_MEMOS (FECHAHORA, "
                                              "REMITENTE, DESTINATARIO, ASUNTO, TEXTO) "
                                              "VALUES (getdate(), %1, %2, %3, %4)")
                                   .arg(a[0], a[1], a[2], a[3])};
        }};
    return m;
}

std::mutex& Candado() {
    static std::mutex m;
    return m;
}

std::map<QString, Procedimiento>& Registro() {
    static std::map<QString, Procedimiento> r = Incorporados();
    return r;
}

[[noreturn]] void Rechaza(long nativo, const QString& texto) {
    throw ado::DbFailure{{{kErrStatementRefused, nativo, texto, QStringLiteral("SQLite"), QString()}}};
}

bool EsLiteral(const Token& t) {
    return t.kind == TokenKind::String || t.kind == TokenKind::Number || IsWord(t, "NULL");
}

}  // namespace

void RegistraProcedimiento(const QString& nombre, int argumentos, CuerpoProcedimiento cuerpo) {
    std::lock_guard<std::mutex> l(Candado());
    Registro()[nombre.toUpper()] = {argumentos, std::move(cuerpo)};
}

void QuitaProcedimiento(const QString& nombre) {
    std::lock_guard<std::mutex> l(Candado());
    Registro().erase(nombre.toUpper());
}

std::optional<QStringList> LlamadaProcedimiento(const Tokens& t) {
    const int h = FirstSig(t);
    if (h < 0 || !IsOneOf(t[h], {"EXEC", "EXECUTE"})) return std::nullopt;
    const int k = NextSig(t, h);
    if (!IsName(At(t, k))) return std::nullopt;
    const QString nombre = NameOf(t[k]);
    // Names with a schema or server part, and the server's own sp_ procedures, are not ours.
    if (IsSymbol(At(t, NextSig(t, k)), ".") || nombre.startsWith(QLatin1String("sp_"), Qt::CaseInsensitive))
        return std::nullopt;
    Procedimiento p;
    {
        std::lock_guard<std::mutex> l(Candado());
        const auto i = Registro().find(nombre.toUpper());
        if (i == Registro().end())
            Rechaza(2812, QStringLiteral("Could not find stored procedure '%1'.").arg(nombre));
        // The entry is copied out so its body runs after the lock is let go; a body may then
        // register or remove procedures itself.
        p = i->second;
    }
    QStringList literales;
    bool esperaValor = true;
    // The loop alternates between wanting a literal and wanting a comma. For EXEC P 'a', 'b' it
    // takes 'a', then ',', then 'b', and ends wanting a comma. With no arguments the loop does not
    // run, and zero literals are checked against the count.
    for (int i = NextSig(t, k); i >= 0; i = NextSig(t, i), esperaValor = !esperaValor) {
        if (esperaValor && EsLiteral(t[i])) {
            literales << t[i].text;
        } else if (esperaValor || !IsSymbol(t[i], ",")) {
            // This refuses a non-literal where a value is due, such as @var or a named @p = 1, and
            // anything but a comma between values.
            Rechaza(ado::kNativeSyntaxError, QStringLiteral("Incorrect syntax near '%1'.").arg(t[i].text));
        }
    }
    // Ending while a value is due after at least one literal means a trailing comma, as in EXEC P
    // 'a',.
    if (esperaValor && !literales.isEmpty())
        Rechaza(ado::kNativeSyntaxError, QStringLiteral("Incorrect syntax near ','."));
    if (literales.size() > p.argumentos)
        Rechaza(8144,
                QStringLiteral("Procedure or function %1 has too many arguments specified.").arg(nombre));
    // The first missing parameter is numbered one past those given: two literals for a
    // four-argument procedure report parameter number 3.
    if (literales.size() < p.argumentos)
        Rechaza(201, QStringLiteral("Procedure or function '%1' expects parameter number %2, which was not "
                                    "supplied.")
                         .arg(nombre)
                         .arg(literales.size() + 1));
    return p.cuerpo(literales);
}

}  // namespace qz::sql
