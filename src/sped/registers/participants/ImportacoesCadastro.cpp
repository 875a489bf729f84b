#include "sped/registers/participants/ImportacoesCadastro.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>
#include <optional>

#include "sped/registers/participants/CadastroSped.h"
#include "common/Dates.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "platform/Database.h"
#include "platform/DialogService.h"

namespace vexqz {

namespace {

Database& banco() { return gBancoDados(); }
const QString& empresa() { return gSessao().gCodigoEmp; }

enum class Gravacao { Ok, Falhou, Bloqueada };

// Thrown inside the replacing transaction when the insert reported its own failure.
struct InsercaoFalhou {};

// Deletes the row of the key and inserts its replacement in one transaction. insere answers
// false when it failed and reported it already (bloqueio set when it met a lock), or throws.
Gravacao substituiPorChave(const QString& sqlExclusao, const QVariantList& chave,
                           const std::function<bool(bool& bloqueio)>& insere, const QString& contexto) {
    bool bloqueio = false;
    try {
        banco().transaction([&] {
            banco().execute(sqlExclusao, chave);
            if (!insere(bloqueio)) throw InsercaoFalhou{};
        });
        return Gravacao::Ok;
    } catch (const InsercaoFalhou&) {
        return bloqueio ? Gravacao::Bloqueada : Gravacao::Falhou;
    } catch (const DatabaseError& e) {
        if (e.kind() == DbErrorKind::Locked) {
            avisa(kMsgRegistroBloqueado);
            return Gravacao::Bloqueada;
        }
        MostraErro(e, contexto);
        return Gravacao::Falhou;
    }
}

// One update in a transaction of its own; a lock shows the lock message, another failure
// the error box. Answers whether it was written.
Gravacao atualiza(const QString& sql, const QVariantList& params, const QString& contexto) {
    try {
        banco().transaction([&] { banco().execute(sql, params); });
        return Gravacao::Ok;
    } catch (const DatabaseError& e) {
        if (e.kind() == DbErrorKind::Locked) {
            avisa(kMsgRegistroBloqueado);
            return Gravacao::Bloqueada;
        }
        MostraErro(e, contexto);
        return Gravacao::Falhou;
    }
}

void conta(ResultadoImportacao& r, Gravacao g, const QString& chave) {
    if (g == Gravacao::Ok) ++r.gravados;
    else r.falhas << chave;
}

// Every row of a read, as records (the writes that follow run on the same connection).
QList<QSqlRecord> linhas(const QString& sql, const QVariantList& params) {
    QList<QSqlRecord> out;
    QSqlQuery q = banco().select(sql, params);
    while (q.next()) out << q.record();
    return out;
}

// A look-up of one value whose failure shows the error box and leaves the default.
std::optional<QSqlRecord> leOuAvisa(const QString& sql, const QVariantList& params) {
    try {
        return banco().first(sql, params);
    } catch (const DatabaseError& e) {
        if (e.kind() != DbErrorKind::NoRow) MostraErro(e);
        return std::nullopt;
    }
}

QString campo(const std::optional<QSqlRecord>& r, const char* coluna) {
    return r ? r->value(QLatin1String(coluna)).toString() : QString();
}

QString hojeAAAAMMDD() { return DataServidor().toString(QStringLiteral("yyyyMMdd")); }

bool participanteExiste(const QString& codigo) {
    return banco().exists(
        QStringLiteral("SELECT 1 FROM QZSCadastroPJPF WHERE CODIGOEMP = ? AND CODPARTICIPANTE = ?"),
        {empresa(), padTexto(codigo, 14)});
}

bool itemExiste(const QString& codigo) {
    return banco().exists(QStringLiteral("SELECT 1 FROM QZSCadastroItem WHERE CODIGOEMP = ? AND CODIGOITEM = ?"),
                          {empresa(), padTexto(codigo, 20)});
}

const QString kExcluiItem = QStringLiteral("DELETE FROM QZSCadastroItem WHERE CODIGOEMP = ? AND CODIGOITEM = ?");

// Host items of the range, optionally only those the register holds (the updates).
QList<QSqlRecord> itensHost(const QString& inicial, const QString& final) {
    return linhas(QStringLiteral("SELECT AITCD_COD_ITEM AS CODIGO, AITCD_DESCRICAO AS DESCRICAO FROM ENGAITCD "
                                 "WHERE AITCD_COD_ITEM >= ? AND AITCD_COD_ITEM <= ? ORDER BY 1"),
                  {padTexto(inicial, 16), padTexto(final, 16)});
}

// Whether a host row is left out of the run: `pula` says so, or it failed; a failed test is
// shown and its key counted as a failure.
bool pulaLinha(const std::function<bool()>& pula, const QString& chave, QStringList& falhas) {
    try {
        return pula();
    } catch (const DatabaseError& e) {
        MostraErro(e);
        falhas << chave;
        return true;
    }
}

// Runs one column update over the host items of the range that the register holds.
ResultadoImportacao atualizaItens(const QString& inicial, const QString& final,
                                  const std::function<QPair<QString, QVariantList>(const QString& item)>& mudanca) {
    ResultadoImportacao r;
    QList<QSqlRecord> host;
    try {
        host = itensHost(inicial, final);
    } catch (const DatabaseError& e) {
        MostraErro(e);
        return r;
    }
    for (const QSqlRecord& h : std::as_const(host)) {
        const QString item = h.value(0).toString();
        if (pulaLinha([&] { return !itemExiste(item); }, item, r.falhas)) continue;
        ++r.lidos;
        auto [sets, valores] = mudanca(item);
        valores << empresa() << padTexto(item, 20);
        conta(r,
              atualiza(QStringLiteral("UPDATE QZSCadastroItem SET %1 WHERE CODIGOEMP = ? AND CODIGOITEM = ?").arg(sets),
                       valores, QStringLiteral("Erro atualizando Item: ") + item),
              item);
    }
    return r;
}

}  // namespace

// ------------------------------------------------------------------ participants

QString CodigoParceiroHost(const QString& digitado) {
    return (QStringLiteral("00000") + TiraApostrofo(digitado).trimmed()).right(5);
}

ResultadoImportacao ImportaParticipantes(const QString& inicial, const QString& final, const QStringList& tipos,
                                         bool soNovos) {
    ResultadoImportacao r;
    if (tipos.isEmpty()) return r;
    QStringList marcas;
    QVariantList params{CodigoParceiroHost(inicial), CodigoParceiroHost(final)};
    for (const QString& t : tipos) {
        marcas << QStringLiteral("?");
        params << t;
    }
    QList<QSqlRecord> host;
    try {
        host = linhas(QStringLiteral("SELECT AEMPR_TIPO, AEMPR_CODIGO FROM SUPAEMPR "
                                     "WHERE AEMPR_CODIGO >= ? AND AEMPR_CODIGO <= ? AND AEMPR_TIPO IN (%1) "
                                     "ORDER BY AEMPR_TIPO, AEMPR_CODIGO")
                          .arg(marcas.join(QStringLiteral(", "))),
                      params);
    } catch (const DatabaseError& e) {
        MostraErro(e);
        return r;
    }
    for (const QSqlRecord& h : std::as_const(host)) {
        const QString tipo = h.value(0).toString();
        const QString codigo = h.value(1).toString();
        const QString participante = padTexto(tipo + codigo, 14);
        if (pulaLinha([&] { return soNovos && participanteExiste(participante); }, participante, r.falhas)) continue;
        ++r.lidos;
        const Gravacao g = substituiPorChave(
            QStringLiteral("DELETE FROM QZSCadastroPJPF WHERE CODIGOEMP = ? AND CODPARTICIPANTE = ?"),
            {empresa(), participante},
            [&](bool& bloqueio) {
                QString motivo;
                const bool ok = IncluiParticipanteSped(tipo, codigo, &motivo);
                bloqueio = !ok && motivo == kMsgRegistroBloqueado;
                return ok;
            },
            QStringLiteral("Erro incluindo a Empresa: ") + tipo + QLatin1Char('-') + codigo);
        conta(r, g, participante);
        if (g == Gravacao::Bloqueada) {
            r.interrompida = true;
            break;
        }
    }
    return r;
}

// ------------------------------------------------------------------ units of measure

ResultadoImportacao ImportaUnidadesMedida(bool soNovos) {
    ResultadoImportacao r;
    QList<QSqlRecord> host;
    try {
        host = linhas(QStringLiteral("SELECT AUNIM_CODIGO AS CODIGO, AUNIM_DESCRICAO AS DESCRICAO FROM GRLAUNIM ORDER BY 1"),
                      {});
    } catch (const DatabaseError& e) {
        MostraErro(e);
        return r;
    }
    for (const QSqlRecord& h : std::as_const(host)) {
        // The register's key of a host code: the same six characters the window gives to that text.
        const QString codigo = padTexto(h.value(0).toString(), 6);
        const QString descricao = padTexto(h.value(1).toString(), 80);
        const auto registrada = [&] {
            return banco().exists(QStringLiteral("SELECT 1 FROM QZSUnidMedida WHERE UNIDMEDIDA = ?"), {codigo});
        };
        if (pulaLinha([&] { return soNovos && registrada(); }, codigo, r.falhas)) continue;
        ++r.lidos;
        const Gravacao g = substituiPorChave(
            QStringLiteral("DELETE FROM QZSUnidMedida WHERE UNIDMEDIDA = ?"), {codigo},
            [&](bool&) {
                banco().execute(QStringLiteral("INSERT INTO QZSUnidMedida (UNIDMEDIDA, DESCRICAO) VALUES (?, ?)"),
                                {codigo, descricao});
                return true;
            },
            QStringLiteral("Erro incluindo a Unidade de Medida: ") + codigo);
        conta(r, g, codigo);
        if (g == Gravacao::Bloqueada) {
            r.interrompida = true;
            break;
        }
    }
    return r;
}

// ------------------------------------------------------------------ items

ResultadoImportacaoItens ImportaItens(const QString& inicial, const QString& final, bool soNovos) {
    ResultadoImportacaoItens r;
    const QString unidadePadrao = UnidadePadraoHost();

    QList<QSqlRecord> host;
    try {
        host = itensHost(inicial, final);
    } catch (const DatabaseError& e) {
        MostraErro(e);
    }
    for (const QSqlRecord& h : std::as_const(host)) {
        const QString item = h.value(0).toString();
        if (pulaLinha([&] { return soNovos && itemExiste(item); }, item, r.itens.falhas)) continue;
        ++r.itens.lidos;
        conta(r.itens,
              substituiPorChave(
                  kExcluiItem, {empresa(), padTexto(item, 20)},
                  [&](bool& bloqueio) {
                      QString motivo;
                      const bool ok = IncluiItemSpedDoCadastro(item, unidadePadrao, &motivo);
                      bloqueio = !ok && motivo == kMsgRegistroBloqueado;
                      return ok;
                  },
                  QStringLiteral("Erro incluíndo Item: ") + item),
              item);
    }

    // Asset items the host item register does not hold: type "08", the unit of the asset.
    const QString hoje = hojeAAAAMMDD();
    QList<QSqlRecord> bens;
    try {
        bens = linhas(QStringLiteral("SELECT CODIGOITEM AS CODIGO, DESCRICAO FROM CADITENS "
                                     "WHERE CODIGOEMP = ? AND CODIGOITEM >= ? AND CODIGOITEM <= ? "
                                     "AND NOT EXISTS (SELECT 1 FROM ENGAITCD WHERE AITCD_COD_ITEM = CADITENS.CODIGOITEM) "
                                     "ORDER BY 1"),
                      {empresa(), padTexto(inicial, 16), padTexto(final, 16)});
    } catch (const DatabaseError& e) {
        MostraErro(e);
    }
    for (const QSqlRecord& b : std::as_const(bens)) {
        const QString item = b.value(0).toString();
        if (pulaLinha([&] { return soNovos && itemExiste(item); }, item, r.bens.falhas)) continue;
        ++r.bens.lidos;
        const QString unidade = campo(
            leOuAvisa(QStringLiteral("SELECT UNIDADEMEDIDA FROM CADBENS WHERE CODIGOEMP = ? AND CODIGOITEM = ? ORDER BY 1"),
                      {empresa(), item}),
            "UNIDADEMEDIDA");
        const ItemSped bem{.empresa = empresa(),
                           .item = item,
                           .descricao = b.value(1).toString(),
                           .unidade = unidade,
                           .tipo = QStringLiteral("08"),
                           .dataAtualizacao = hoje};
        conta(r.bens,
              substituiPorChave(
                  kExcluiItem, {empresa(), padTexto(item, 20)},
                  [&](bool&) {
                      InsereItemSped(bem);
                      return true;
                  },
                  QStringLiteral("Erro incluíndo Item: ") + item),
              item);
    }
    return r;
}

ResultadoImportacao AtualizaTipoItens(const QString& inicial, const QString& final) {
    const QString unidade = UnidadePadraoHost();
    return atualizaItens(inicial, final, [&](const QString& item) {
        const auto c = ClasseTipoItemHost(unidade, item);
        const QString tipo = c ? c->value(1).toString() : QStringLiteral("09");
        return qMakePair(QStringLiteral("TIPOATVITEM = ?"), QVariantList{padTexto(tipo, 2)});
    });
}

ResultadoImportacao AtualizaCodigoBarrasItens(const QString& inicial, const QString& final) {
    return atualizaItens(inicial, final, [](const QString& item) {
        const auto b = leOuAvisa(
            QStringLiteral("SELECT ADFIT_COD_BARRAS FROM VNDADFIT WHERE ADFIT_COD_ITEM = ? ORDER BY 1"), {item});
        return qMakePair(QStringLiteral("CODBARRAS = ?"), QVariantList{padTexto(campo(b, "ADFIT_COD_BARRAS"), 80)});
    });
}

ResultadoImportacao AtualizaClasseFiscalItens(const QString& inicial, const QString& final) {
    const QString unidade = UnidadePadraoHost();
    return atualizaItens(inicial, final, [&](const QString& item) {
        const auto c = ClasseTipoItemHost(unidade, item);
        const auto d = DadosClasseFiscalHost(unidade, campo(c, "ADCIT_CLASS_FISCAL"));
        QString lst = campo(d, "ACLFI_COD_LST");
        // The register holds four blanks for "no service code".
        if (lst.trimmed() == QLatin1String("0000")) lst.clear();
        return qMakePair(QStringLiteral("UNIDMEDIDAINV = ?, CODNCM = ?, CODEXIPI = ?, CODGENERO = ?, CODLST = ?"),
                         QVariantList{padTexto(campo(d, "ACLFI_UNIM_MEDIDA"), 6), padTexto(campo(d, "ACLFI_NBMSH"), 8),
                                      padTexto(campo(d, "ACLFI_EX_IPI"), 3), padTexto(campo(d, "ACLFI_COD_GEN"), 2),
                                      padTexto(lst, 4)});
    });
}

}  // namespace vexqz
