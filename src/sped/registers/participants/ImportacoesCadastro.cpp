#include "sped/registers/participants/ImportacoesCadastro.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>
#include <optional>

#include "sped/registers/participants/CadastroSped.h"
#include "common/Dates.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "common/ErrorReport.h"
#include "common/HostRowStream.h"
#include "platform/Database.h"
#include "platform/WriteBatch.h"
#include "sped/registers/participants/ItemGateway.h"
#include "sped/registers/participants/ParticipantGateway.h"

namespace vexqz {

namespace {

enum class Gravacao { Ok, Falhou, Bloqueada };

// Thrown inside the replacing transaction when the insert reported its own failure.
struct InsercaoFalhou {};

// Runs one write in a transaction of its own (joining the caller's when one is open; in a
// host run, a unit of its batch); a failure goes to the error reporter (the lock message, or
// the error box with the context). A lost connection is thrown: the run stops and tells it once.
Gravacao writeReporting(const std::function<void()>& escrita, const QString& contexto) {
    try {
        gBancoDados().transaction(escrita);
        return Gravacao::Ok;
    } catch (const DatabaseError& e) {
        if (e.kind() == DbErrorKind::Lost) throw;
        reportDatabaseError(nullptr, e, kErrorsGoOn, contexto);
        return e.kind() == DbErrorKind::Locked ? Gravacao::Bloqueada : Gravacao::Falhou;
    }
}

// Deletes the row of the key and inserts its replacement in one transaction (substitui runs
// the insert within the delete's transaction). insere answers false when it failed and
// reported it already (bloqueio set when it met a lock), or throws.
Gravacao substituiPorChave(const std::function<void(const std::function<void()>&)>& substitui,
                           const std::function<bool(bool& bloqueio)>& insere, const QString& contexto) {
    bool bloqueio = false;
    const auto insereOuDesfaz = [&] {
        if (!insere(bloqueio)) throw InsercaoFalhou{};
    };
    try {
        return writeReporting([&] { substitui(insereOuDesfaz); }, contexto);
    } catch (const InsercaoFalhou&) {
        return bloqueio ? Gravacao::Bloqueada : Gravacao::Falhou;
    }
}

// Counts a row written once its batch is committed; a batch refused at its commit takes it
// back, shown and named among the failures as a refusal of the write itself.
void tallyWrite(ResultadoImportacao& r, Gravacao g, const QString& chave, const QString& contexto) {
    if (g != Gravacao::Ok) {
        r.falhas << chave;
        return;
    }
    WriteBatch::countWritten(gBancoDados(), r.gravados, [&r, chave, contexto](const DatabaseError& e) {
        reportDatabaseError(nullptr, e, kErrorsGoOn, contexto);
        r.falhas << chave;
    });
}

// tallyWrite where a row held by another station stops the run: answers whether it goes on.
bool tallyStopping(ResultadoImportacao& r, Gravacao g, const QString& chave, const QString& contexto) {
    tallyWrite(r, g, chave, contexto);
    if (g == Gravacao::Bloqueada) r.interrompida = true;
    return g != Gravacao::Bloqueada;
}

// Hands the rows of a host read to each, one at a time, on the road of every host run: the
// rows never held together, the statements kept prepared, the writes in batches. A failed read
// is shown; a lost connection is told once and marks the run stopped. Answers whether the run
// may go on to a next read.
bool leCadastroHost(ResultadoImportacao& r, const QString& sql, const QVariantList& params,
            const std::function<bool(const QSqlRecord&)>& each) {
    bool perdida = false;
    try {
        forEachHostRow(gBancoDados(), sql, params, each, &perdida);
    } catch (const DatabaseError& e) {
        reportDatabaseError(nullptr, e, kErrorsGoOn);
        if (e.kind() == DbErrorKind::Lost) perdida = true;
    }
    if (perdida) r.interrompida = true;
    return !r.interrompida;
}

// Runs what reads before the host rows (the default unit) reporting its failure: answers false
// when it failed, the run then ending there.
template <class Read>
bool preparaLeitura(ResultadoImportacao& r, Read&& read) {
    try {
        read();
        return true;
    } catch (const DatabaseError& e) {
        reportDatabaseError(nullptr, e, kErrorsGoOn);
        if (e.kind() == DbErrorKind::Lost) r.interrompida = true;
        return false;
    }
}

QString hojeAAAAMMDD() { return DataServidor().toString(QStringLiteral("yyyyMMdd")); }

bool participanteExiste(const QString& codigo) {
    return ParticipantGateway(gBancoDados()).exists(gSessao().gCodigoEmp, codigo);
}

bool itemExiste(const QString& codigo) { return ItemGateway(gBancoDados()).exists(gSessao().gCodigoEmp, codigo); }

// Replaces the item of the code: its row deleted and insertBody run in one transaction.
std::function<void(const std::function<void()>&)> substituiItem(const QString& item) {
    return [item](const std::function<void()>& insertBody) {
        ItemGateway(gBancoDados()).replace(gSessao().gCodigoEmp, item, insertBody);
    };
}

// Host items of the range (the updates keep only those the register holds).
const QString kItensHost = QStringLiteral("SELECT AITCD_COD_ITEM AS CODIGO, AITCD_DESCRICAO AS DESCRICAO FROM ENGAITCD "
                                          "WHERE AITCD_COD_ITEM >= ? AND AITCD_COD_ITEM <= ? ORDER BY 1");

// Whether a host row is left out of the run: `pula` says so, or it failed; a failed test is
// shown and its key counted as a failure.
bool pulaLinha(const std::function<bool()>& pula, const QString& chave, QStringList& falhas) {
    try {
        return pula();
    } catch (const DatabaseError& e) {
        if (e.kind() == DbErrorKind::Lost) throw;  // the run stops
        reportDatabaseError(nullptr, e, kErrorsGoOn);
        falhas << chave;
        return true;
    }
}

// Runs one column update over the host items of the range that the register holds.
ResultadoImportacao atualizaItens(const QString& inicial, const QString& final,
                                  const std::function<Table::Values(const QString& item)>& mudanca) {
    ResultadoImportacao r;
    leCadastroHost(r, kItensHost, {padTexto(inicial, 16), padTexto(final, 16)}, [&](const QSqlRecord& h) {
        const QString item = h.value(0).toString();
        if (pulaLinha([&] { return !itemExiste(item); }, item, r.falhas)) return true;
        ++r.lidos;
        const Table::Values sets = mudanca(item);
        const QString contexto = QStringLiteral("Erro atualizando Item: ") + item;
        tallyWrite(r,
                   writeReporting([&] { ItemGateway(gBancoDados()).change(gSessao().gCodigoEmp, item, sets); }, contexto),
                   item, contexto);
        return true;
    });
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
    leCadastroHost(r,
           QStringLiteral("SELECT AEMPR_TIPO, AEMPR_CODIGO FROM SUPAEMPR "
                          "WHERE AEMPR_CODIGO >= ? AND AEMPR_CODIGO <= ? AND AEMPR_TIPO IN (%1) "
                          "ORDER BY AEMPR_TIPO, AEMPR_CODIGO")
               .arg(marcas.join(QStringLiteral(", "))),
           params, [&](const QSqlRecord& h) {
               const QString tipo = h.value(0).toString();
               const QString codigo = h.value(1).toString();
               const QString participante = padTexto(tipo + codigo, 14);
               if (pulaLinha([&] { return soNovos && participanteExiste(participante); }, participante, r.falhas))
                   return true;
               ++r.lidos;
               const QString contexto = QStringLiteral("Erro incluindo a Empresa: ") + tipo + QLatin1Char('-') + codigo;
               const Gravacao g = substituiPorChave(
                   [&](const std::function<void()>& insertBody) {
                       ParticipantGateway(gBancoDados()).replace(gSessao().gCodigoEmp, participante, insertBody);
                   },
                   [&](bool& bloqueio) {
                       QString motivo;
                       const bool ok = IncluiParticipanteSped(tipo, codigo, &motivo);
                       bloqueio = !ok && motivo == kMsgRegistroBloqueado;
                       return ok;
                   },
                   contexto);
               return tallyStopping(r, g, participante, contexto);
           });
    return r;
}

// ------------------------------------------------------------------ units of measure

ResultadoImportacao ImportaUnidadesMedida(bool soNovos) {
    ResultadoImportacao r;
    const Table unidades(QStringLiteral("QZSUnidMedida"));
    leCadastroHost(
        r, QStringLiteral("SELECT AUNIM_CODIGO AS CODIGO, AUNIM_DESCRICAO AS DESCRICAO FROM GRLAUNIM ORDER BY 1"), {},
           [&](const QSqlRecord& h) {
               // The register's key of a host code: the same six characters the window gives to that text.
               const QString codigo = padTexto(h.value(0).toString(), 6);
               const QString descricao = padTexto(h.value(1).toString(), 80);
               const auto registrada = [&] {
                   return gBancoDados().exists(QStringLiteral("SELECT 1 FROM QZSUnidMedida WHERE UNIDMEDIDA = ?"),
                                               {codigo});
               };
               if (pulaLinha([&] { return soNovos && registrada(); }, codigo, r.falhas)) return true;
               ++r.lidos;
               const Table::Key chave{{QStringLiteral("UNIDMEDIDA"), codigo}};
               const QString contexto = QStringLiteral("Erro incluindo a Unidade de Medida: ") + codigo;
               const Gravacao g = substituiPorChave(
                   [&](const std::function<void()>& insertBody) {
                       unidades.replace(gBancoDados(), chave, {}, insertBody);
                   },
                   [&](bool&) {
                       unidades.insert(gBancoDados(), chave + Table::Values{{QStringLiteral("DESCRICAO"), descricao}});
                       return true;
                   },
                   contexto);
               return tallyStopping(r, g, codigo, contexto);
           });
    return r;
}

// ------------------------------------------------------------------ items

ResultadoImportacaoItens ImportaItens(const QString& inicial, const QString& final, bool soNovos) {
    ResultadoImportacaoItens r;
    QString unidadePadrao;
    if (!preparaLeitura(r.itens, [&] { unidadePadrao = UnidadePadraoHost(); })) return r;

    const QVariantList faixa{padTexto(inicial, 16), padTexto(final, 16)};
    const bool segue = leCadastroHost(r.itens, kItensHost, faixa, [&](const QSqlRecord& h) {
        const QString item = h.value(0).toString();
        if (pulaLinha([&] { return soNovos && itemExiste(item); }, item, r.itens.falhas)) return true;
        ++r.itens.lidos;
        const QString contexto = QStringLiteral("Erro incluíndo Item: ") + item;
        tallyWrite(r.itens,
                   substituiPorChave(
                       substituiItem(item),
                       [&](bool& bloqueio) {
                           QString motivo;
                           const bool ok = IncluiItemSpedDoCadastro(item, unidadePadrao, &motivo);
                           bloqueio = !ok && motivo == kMsgRegistroBloqueado;
                           return ok;
                       },
                       contexto),
                   item, contexto);
        return true;
    });
    // A lost connection ends the run, told once.
    if (!segue) return r;

    // Asset items the host item register does not hold: type "08", the unit of the asset.
    QString hoje;
    if (!preparaLeitura(r.bens, [&] { hoje = hojeAAAAMMDD(); })) return r;
    leCadastroHost(r.bens,
           QStringLiteral("SELECT CODIGOITEM AS CODIGO, DESCRICAO FROM CADITENS "
                          "WHERE CODIGOEMP = ? AND CODIGOITEM >= ? AND CODIGOITEM <= ? "
                          "AND NOT EXISTS (SELECT 1 FROM ENGAITCD WHERE AITCD_COD_ITEM = CADITENS.CODIGOITEM) "
                          "ORDER BY 1"),
           QVariantList{gSessao().gCodigoEmp} + faixa, [&](const QSqlRecord& b) {
               const QString item = b.value(0).toString();
               if (pulaLinha([&] { return soNovos && itemExiste(item); }, item, r.bens.falhas)) return true;
               ++r.bens.lidos;
               const QString unidade = columnText(
                   readOrReport(QStringLiteral(
                                    "SELECT UNIDADEMEDIDA FROM CADBENS WHERE CODIGOEMP = ? AND CODIGOITEM = ? ORDER BY 1"),
                                {gSessao().gCodigoEmp, item}),
                   "UNIDADEMEDIDA");
               const ItemSped bem{.empresa = gSessao().gCodigoEmp,
                                  .item = item,
                                  .descricao = b.value(1).toString(),
                                  .unidade = unidade,
                                  .tipo = QStringLiteral("08"),
                                  .dataAtualizacao = hoje};
               const QString contexto = QStringLiteral("Erro incluíndo Item: ") + item;
               tallyWrite(r.bens,
                          substituiPorChave(
                              substituiItem(item),
                              [&](bool&) {
                                  ItemGateway(gBancoDados()).insert(bem);
                                  return true;
                              },
                              contexto),
                          item, contexto);
               return true;
           });
    return r;
}

ResultadoImportacao AtualizaTipoItens(const QString& inicial, const QString& final) {
    QString unidade;
    if (ResultadoImportacao r; !preparaLeitura(r, [&] { unidade = UnidadePadraoHost(); })) return r;
    return atualizaItens(inicial, final, [&](const QString& item) {
        const auto c = ClasseTipoItemHost(unidade, item);
        const QString tipo = c ? c->value(1).toString() : QStringLiteral("09");
        return Table::Values{{QStringLiteral("TIPOATVITEM"), padTexto(tipo, 2)}};
    });
}

ResultadoImportacao AtualizaCodigoBarrasItens(const QString& inicial, const QString& final) {
    return atualizaItens(inicial, final, [](const QString& item) {
        const auto b = readOrReport(
            QStringLiteral("SELECT ADFIT_COD_BARRAS FROM VNDADFIT WHERE ADFIT_COD_ITEM = ? ORDER BY 1"), {item});
        return Table::Values{{QStringLiteral("CODBARRAS"), padTexto(columnText(b, "ADFIT_COD_BARRAS"), 80)}};
    });
}

ResultadoImportacao AtualizaClasseFiscalItens(const QString& inicial, const QString& final) {
    QString unidade;
    if (ResultadoImportacao r; !preparaLeitura(r, [&] { unidade = UnidadePadraoHost(); })) return r;
    return atualizaItens(inicial, final, [&](const QString& item) {
        const auto c = ClasseTipoItemHost(unidade, item);
        const auto d = DadosClasseFiscalHost(unidade, columnText(c, "ADCIT_CLASS_FISCAL"));
        QString lst = columnText(d, "ACLFI_COD_LST");
        // The register holds four blanks for "no service code".
        if (lst.trimmed() == QLatin1String("0000")) lst.clear();
        return Table::Values{{QStringLiteral("UNIDMEDIDAINV"), padTexto(columnText(d, "ACLFI_UNIM_MEDIDA"), 6)},
                             {QStringLiteral("CODNCM"), padTexto(columnText(d, "ACLFI_NBMSH"), 8)},
                             {QStringLiteral("CODEXIPI"), padTexto(columnText(d, "ACLFI_EX_IPI"), 3)},
                             {QStringLiteral("CODGENERO"), padTexto(columnText(d, "ACLFI_COD_GEN"), 2)},
                             {QStringLiteral("CODLST"), padTexto(lst, 4)}};
    });
}

}  // namespace vexqz
