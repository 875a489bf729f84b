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
        return isWriteLock(e) ? Gravacao::Bloqueada : Gravacao::Falhou;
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

// substituiPorChave of one row of a run, counted as tallyStopping does: answers whether the run
// goes on. A batch refused at its commit writes the row again alone, so substitui and insere
// keep copies of what they use.
bool substituiContando(ResultadoImportacao& r, const QString& chave, const QString& contexto,
                       const std::function<void(const std::function<void()>&)>& substitui,
                       const std::function<bool(bool& bloqueio)>& insere) {
    const Gravacao g = substituiPorChave(substitui, insere, contexto);
    if (g == Gravacao::Ok)
        WriteBatch::writeAgain(gBancoDados(), [&r, chave, contexto, substitui, insere] {
            if (!r.interrompida) substituiContando(r, chave, contexto, substitui, insere);
        });
    return tallyStopping(r, g, chave, contexto);
}

// The register rows of a run written several to a unit of the run's batch on PostgreSQL: their
// writes sent ahead together, one round trip for the unit where each row took one of its own. A
// unit that fails is taken again one row at a time, so that a refused row is shown and listed
// alone and the others are stored. Elsewhere each row is written at once, in its own transaction.
// A lost connection is thrown (the run stops and tells it once); the rows not yet written then
// are neither counted nor listed.
class LinhasEmGrupo {
public:
    static constexpr int kPorUnidade = 25;
    // The changes of a unit's rows, by key, written in one go instead of each row's own write.
    using Juntas = std::function<void(const QList<QPair<QString, Table::Values>>&)>;

    explicit LinhasEmGrupo(ResultadoImportacao& r, Juntas juntas = {})
        : m_r(r), m_agrupa(gBancoDados().backend() == Backend::PostgreSQL), m_juntas(std::move(juntas)) {}

    // escrita writes the row of chave (no transaction of its own needed) and throws its failure;
    // it runs later on a server, so it keeps copies of what it uses. mudanca: what it sets, for
    // the group's joint write.
    void grava(const QString& chave, const QString& contexto, std::function<void()> escrita,
               Table::Values mudanca = {}) {
        Linha l{chave, contexto, std::move(escrita), std::move(mudanca)};
        if (!m_agrupa) {
            gravaSozinha(l);
            return;
        }
        m_linhas.push_back(std::move(l));
        if (int(m_linhas.size()) >= kPorUnidade) conclui();
    }

    // Writes the rows gathered; called inside the run, before its host read ends.
    void conclui() {
        std::vector<Linha> linhas = std::exchange(m_linhas, {});
        if (linhas.empty()) return;
        Database& db = gBancoDados();
        try {
            db.transaction([&] {
                WriteBatch::unitHolds(db, int(linhas.size()));
                if (m_juntas) {
                    QList<QPair<QString, Table::Values>> mudancas;
                    for (const Linha& l : linhas) mudancas.append({l.chave, l.mudanca});
                    m_juntas(mudancas);
                } else {
                    for (const Linha& l : linhas) l.escrita();
                }
            });
        } catch (const DatabaseError& e) {
            if (e.kind() == DbErrorKind::Lost) throw;
            // The rows undone together are not told apart: each is taken again alone.
            gravaCadaUma(linhas);
            return;
        }
        for (const Linha& l : linhas) tallyWrite(m_r, Gravacao::Ok, l.chave, l.contexto);
        // So too when the unit's batch is refused at its commit.
        WriteBatch::writeAgain(db, [this, linhas = std::move(linhas)] { gravaCadaUma(linhas); });
    }

private:
    struct Linha {
        QString chave, contexto;
        std::function<void()> escrita;
        Table::Values mudanca;
    };
    void gravaCadaUma(const std::vector<Linha>& linhas) {
        for (const Linha& l : linhas) gravaSozinha(l);
    }
    void gravaSozinha(const Linha& l) { tallyWrite(m_r, writeReporting(l.escrita, l.contexto), l.chave, l.contexto); }

    ResultadoImportacao& m_r;
    const bool m_agrupa;
    const Juntas m_juntas;
    std::vector<Linha> m_linhas;
};

// Hands the rows of a host read to each, one at a time, on the road of every host run: the
// rows never held together, the statements kept prepared, the writes in batches. A failed read
// is shown; a lost connection is told once and marks the run stopped. Answers whether the run
// may go on to a next read. grupo, when given, gathers the rows' writes: its last ones are
// written once the rows are handed, within the run.
bool leCadastroHost(ResultadoImportacao& r, const QString& sql, const QVariantList& params,
            const std::function<bool(const QSqlRecord&)>& each, LinhasEmGrupo* grupo = nullptr) {
    bool perdida = false;
    try {
        forEachHostRow(gBancoDados(), sql, params, each, &perdida, [grupo] {
            if (grupo) grupo->conclui();
        });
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

// Whether the register holds the row of a host code, told inside the run's read instead of a
// look-up per row: table's column col, blank-padded to its width, against the SQL expression
// codigo. One parameter, the login company.
QString registrado(const QString& tabela, const QString& col, const QString& codigo, int largura) {
    const QString pad = codigo + OperadorConcatenacao() + QLatin1Char('\'') + QString(largura, QLatin1Char(' ')) +
                        QLatin1Char('\'');
    return QStringLiteral("EXISTS (SELECT 1 FROM %1 R WHERE R.CODIGOEMP = ? AND R.%2 = %3)")
        .arg(tabela, col, Substring(pad, 1, largura));
}

QString itemRegistrado(const QString& codigo) {
    return registrado(QStringLiteral("QZSCadastroItem"), QStringLiteral("CODIGOITEM"), codigo, 20);
}

// Replaces the item of the code with novo: its row deleted and novo inserted in one transaction.
void gravaItem(LinhasEmGrupo& grupo, const QString& item, const ItemSped& novo) {
    grupo.grava(item, QStringLiteral("Erro incluíndo Item: ") + item, [item, novo] {
        const ItemGateway itens(gBancoDados());
        itens.replace(gSessao().gCodigoEmp, item, [&] { itens.insert(novo); });
    });
}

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

// Runs what a row needs read before its write (a class's data the run had not met), reporting
// its failure with the context and naming the row among the failures: answers whether it read.
// A lost connection is thrown (the run stops).
bool leParaLinha(const std::function<void()>& leitura, const QString& chave, const QString& contexto,
                 QStringList& falhas) {
    try {
        leitura();
        return true;
    } catch (const DatabaseError& e) {
        if (e.kind() == DbErrorKind::Lost) throw;
        reportDatabaseError(nullptr, e, kReadErrorsGoOn, contexto);
        falhas << chave;
        return false;
    }
}

// Runs one column update over the host items of the range that the register holds: colunas
// (with their parameters) are read with each host item, after its code, and mudanca makes the
// columns to set of that row (it may read, as leParaLinha).
ResultadoImportacao atualizaItens(const QString& inicial, const QString& final, const QString& colunas,
                                  const QVariantList& parametros,
                                  const std::function<Table::Values(const QSqlRecord& host)>& mudanca) {
    ResultadoImportacao r;
    LinhasEmGrupo grupo(r, [](const QList<QPair<QString, Table::Values>>& mudancas) {
        ItemGateway(gBancoDados()).changeEach(gSessao().gCodigoEmp, mudancas);
    });
    const QString sql = QStringLiteral("SELECT H.AITCD_COD_ITEM AS CODIGO, %1 FROM ENGAITCD H "
                                       "WHERE H.AITCD_COD_ITEM >= ? AND H.AITCD_COD_ITEM <= ? AND %2 ORDER BY 1")
                            .arg(colunas, itemRegistrado(QStringLiteral("H.AITCD_COD_ITEM")));
    leCadastroHost(
        r, sql, parametros + QVariantList{padTexto(inicial, 16), padTexto(final, 16), gSessao().gCodigoEmp},
        [&](const QSqlRecord& h) {
            const QString item = h.value(0).toString();
            ++r.lidos;
            const QString contexto = QStringLiteral("Erro atualizando Item: ") + item;
            Table::Values sets;
            if (!leParaLinha([&] { sets = mudanca(h); }, item, contexto, r.falhas)) return true;
            grupo.grava(
                item, contexto, [item, sets] { ItemGateway(gBancoDados()).change(gSessao().gCodigoEmp, item, sets); },
                sets);
            return true;
        },
        &grupo);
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
    // Each partner's host data comes with its row: the run asks the server nothing per row.
    QString sql = QStringLiteral("SELECT S.AEMPR_TIPO, S.AEMPR_CODIGO, %1 FROM SUPAEMPR S "
                                 "WHERE S.AEMPR_CODIGO >= ? AND S.AEMPR_CODIGO <= ? AND S.AEMPR_TIPO IN (%2)")
                      .arg(ParticipanteHostColumns(), QStringList(tipos.size(), QStringLiteral("?")).join(u", "));
    QVariantList params{gSessao().gCodigoEmp, gSessao().gCodigoEmp, CodigoParceiroHost(inicial),
                        CodigoParceiroHost(final)};
    for (const QString& t : tipos) params << t;
    if (soNovos) {
        sql += QStringLiteral(" AND NOT ") +
               registrado(QStringLiteral("QZSCadastroPJPF"), QStringLiteral("CODPARTICIPANTE"),
                          QStringLiteral("S.AEMPR_TIPO %1 S.AEMPR_CODIGO").arg(OperadorConcatenacao()), 14);
        params << gSessao().gCodigoEmp;
    }
    HojeServidor hoje;
    leCadastroHost(r, sql + QStringLiteral(" ORDER BY 1, 2"), params, [&](const QSqlRecord& h) {
        const QString tipo = h.value(0).toString();
        const QString codigo = h.value(1).toString();
        const QString participante = padTexto(tipo + codigo, 14);
        ++r.lidos;
        const QVariantList valores = ParticipanteDoHost(h, 2, std::ref(hoje));
        const QString contexto = QStringLiteral("Erro incluindo a Empresa: ") + tipo + QLatin1Char('-') + codigo;
        return substituiContando(
            r, participante, contexto,
            [participante](const std::function<void()>& insertBody) {
                ParticipantGateway(gBancoDados()).replace(gSessao().gCodigoEmp, participante, insertBody);
            },
            [tipo, codigo, valores](bool& bloqueio) {
                QString motivo;
                const bool ok = InsereParticipanteSped(tipo + codigo, valores, &motivo);
                bloqueio = !ok && motivo == kMsgRegistroBloqueado;
                return ok;
            });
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
               // The register's table lives through the run.
               return substituiContando(
                   r, codigo, contexto,
                   [&unidades, chave](const std::function<void()>& insertBody) {
                       unidades.replace(gBancoDados(), chave, {}, insertBody);
                   },
                   [&unidades, chave, descricao](bool&) {
                       unidades.insert(gBancoDados(), chave + Table::Values{{QStringLiteral("DESCRICAO"), descricao}});
                       return true;
                   });
           });
    return r;
}

// ------------------------------------------------------------------ items

ResultadoImportacaoItens ImportaItens(const QString& inicial, const QString& final, bool soNovos) {
    ResultadoImportacaoItens r;
    QString unidadePadrao;
    if (!preparaLeitura(r.itens, [&] { unidadePadrao = UnidadePadraoHost(); })) return r;
    HostItemData dados(unidadePadrao);
    const QVariantList faixa{padTexto(inicial, 16), padTexto(final, 16)};
    // Only new rows: those the register lacks, told by the read itself.
    const QString novos = soNovos ? QStringLiteral(" AND NOT ") : QString();
    const QVariantList daEmpresa = soNovos ? QVariantList{gSessao().gCodigoEmp} : QVariantList{};

    // Each host item's own data comes with its row; its class's data is read once per class.
    LinhasEmGrupo itens(r.itens);
    const bool segue = leCadastroHost(
        r.itens,
        QStringLiteral("SELECT H.AITCD_COD_ITEM AS CODIGO, %1 FROM ENGAITCD H "
                       "WHERE H.AITCD_COD_ITEM >= ? AND H.AITCD_COD_ITEM <= ?%2 ORDER BY 1")
            .arg(dados.columns(QStringLiteral("H.AITCD_COD_ITEM")),
                 soNovos ? novos + itemRegistrado(QStringLiteral("H.AITCD_COD_ITEM")) : QString()),
        dados.params() + faixa + daEmpresa, [&](const QSqlRecord& h) {
            const QString item = h.value(0).toString();
            ++r.itens.lidos;
            ItemSped novo;
            if (leParaLinha([&] { novo = dados.item(item, h, 1); }, item, QStringLiteral("Erro incluíndo Item: ") + item,
                            r.itens.falhas))
                gravaItem(itens, item, novo);
            return true;
        },
        &itens);
    // A lost connection ends the run, told once.
    if (!segue) return r;

    // Asset items the host item register does not hold: type "08", the unit of the asset.
    LinhasEmGrupo bens(r.bens);
    leCadastroHost(r.bens,
           QStringLiteral("SELECT C.CODIGOITEM AS CODIGO, C.DESCRICAO, (SELECT B.UNIDADEMEDIDA FROM CADBENS B "
                          "WHERE B.CODIGOEMP = C.CODIGOEMP AND B.CODIGOITEM = C.CODIGOITEM ORDER BY 1 LIMIT 1) "
                          "FROM CADITENS C WHERE C.CODIGOEMP = ? AND C.CODIGOITEM >= ? AND C.CODIGOITEM <= ? "
                          "AND NOT EXISTS (SELECT 1 FROM ENGAITCD WHERE AITCD_COD_ITEM = C.CODIGOITEM)%1 ORDER BY 1")
               .arg(soNovos ? novos + itemRegistrado(QStringLiteral("C.CODIGOITEM")) : QString()),
           QVariantList{gSessao().gCodigoEmp} + faixa + daEmpresa, [&](const QSqlRecord& b) {
               const QString item = b.value(0).toString();
               ++r.bens.lidos;
               gravaItem(bens, item,
                         {.empresa = gSessao().gCodigoEmp,
                          .item = item,
                          .descricao = b.value(1).toString(),
                          .unidade = b.value(2).toString(),
                          .tipo = QStringLiteral("08"),
                          .dataAtualizacao = dados.hoje()});
               return true;
           },
           &bens);
    return r;
}

ResultadoImportacao AtualizaTipoItens(const QString& inicial, const QString& final) {
    QString unidade;
    if (ResultadoImportacao r; !preparaLeitura(r, [&] { unidade = UnidadePadraoHost(); })) return r;
    const HostItemData dados(unidade);
    return atualizaItens(inicial, final,
                         HostItemData::fiscal(QStringLiteral("COALESCE(ADCIT_TIPO_ITEM, '')"),
                                              QStringLiteral("H.AITCD_COD_ITEM")),
                         dados.fiscalParams(), [](const QSqlRecord& h) {
                             const QVariant tipo = h.value(1);
                             return Table::Values{{QStringLiteral("TIPOATVITEM"),
                                                   padTexto(tipo.isNull() ? QStringLiteral("09") : tipo.toString(), 2)}};
                         });
}

ResultadoImportacao AtualizaCodigoBarrasItens(const QString& inicial, const QString& final) {
    return atualizaItens(
        inicial, final,
        QStringLiteral("(SELECT ADFIT_COD_BARRAS FROM VNDADFIT WHERE ADFIT_COD_ITEM = H.AITCD_COD_ITEM)"), {},
        [](const QSqlRecord& h) {
            return Table::Values{{QStringLiteral("CODBARRAS"), padTexto(h.value(1).toString(), 80)}};
        });
}

ResultadoImportacao AtualizaClasseFiscalItens(const QString& inicial, const QString& final) {
    QString unidade;
    if (ResultadoImportacao r; !preparaLeitura(r, [&] { unidade = UnidadePadraoHost(); })) return r;
    HostItemData dados(unidade);
    return atualizaItens(
        inicial, final, HostItemData::fiscal(QStringLiteral("ADCIT_CLASS_FISCAL"), QStringLiteral("H.AITCD_COD_ITEM")),
        dados.fiscalParams(), [&](const QSqlRecord& h) {
            const ClasseFiscalHost& d = dados.classe(h.value(1).toString());
            return Table::Values{{QStringLiteral("UNIDMEDIDAINV"), padTexto(d.unidade, 6)},
                                 {QStringLiteral("CODNCM"), padTexto(d.ncm, 8)},
                                 {QStringLiteral("CODEXIPI"), padTexto(d.exIpi, 3)},
                                 {QStringLiteral("CODGENERO"), padTexto(d.genero, 2)},
                                 {QStringLiteral("CODLST"), padTexto(d.lst, 4)}};
        });
}

}  // namespace vexqz
