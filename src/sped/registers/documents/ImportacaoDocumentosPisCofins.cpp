/*
 * Reads receipts and freight entries from the host's tables and stores them as documents with
 * their PIS/Pasep and Cofins rows. An import first creates the participants it lacks, then streams
 * the host rows, sums them into a Documento and hands that to Importacao::grava, which skips it,
 * holds it for a joint look-up or passes it to escreve to be written in a batch. One
 * ResultadoImportacao travels by reference through the whole run with the counts, the refusals and
 * the stop flag, which is tested between phases. A host read has to end in conclui, or the
 * documents still gathered stay unwritten.
 */
#include "sped/registers/documents/ImportacaoDocumentosPisCofins.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <memory>
#include <utility>

#include "sped/registers/documents/HostRow.h"
#include "sped/registers/documents/SqlComposto.h"
#include "sped/registers/participants/CadastroSped.h"
#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/HostRowStream.h"
#include "platform/StatementReuse.h"
#include "platform/WriteBatch.h"
#include "common/Session.h"
#include "frame/document/DocumentProtocol.h"
#include "frame/document/InsercoesJuntas.h"
#include "platform/DialogService.h"

namespace vexqz::docs {

// These lists are bound to the ATNFC_SINTEGRA comparison of the host queries, so a model missing
// here is not read. Model 55 is in none of them: receipts of that model enter through the modelo55
// option, with a range of natures.
QStringList modelosEnergia() { return {QStringLiteral("06"), QStringLiteral("28"), QStringLiteral("29"), QStringLiteral("66")}; }
QStringList modelosComunicacao() { return {QStringLiteral("21"), QStringLiteral("22"), QStringLiteral("62")}; }
QStringList modelosTransporte() {
    return {QStringLiteral("07"), QStringLiteral("08"), QStringLiteral("8B"), QStringLiteral("09"), QStringLiteral("10"),
            QStringLiteral("11"), QStringLiteral("26"), QStringLiteral("27"), QStringLiteral("57"), QStringLiteral("63"),
            QStringLiteral("67")};
}

// The finality "2" gives the type "1" and "3" gives "2"; whatever else is read, a blank included,
// gives "0".
QString tipoCteDaFinalidade(const QString& finalidade) {
    const QString f = finalidade.trimmed();
    if (f == QLatin1String("2")) return QStringLiteral("1");
    if (f == QLatin1String("3")) return QStringLiteral("2");
    return QStringLiteral("0");
}

// Same form as the bounds of the batch delete, so its number ranges match what is stored here.
// "4521" becomes "000004521"; a longer number keeps its last nine characters, "1234567890"
// becoming "234567890".
QString numeroArmazenado(const QString& numero) {
    return (QStringLiteral("000000000") + numero.trimmed()).right(9);
}

// The host may hold no arrival date, either blank or as eight zeros; the emission date then stands
// in for it, so the entry date stored is not an empty one.
QString dataEntrada(const QString& chegada, const QString& emissao) {
    const QString c = chegada.trimmed();
    return c.isEmpty() || c == QLatin1String("00000000") ? emissao : chegada;
}

namespace {

// Fills and also cuts: the last argument lets leftJustified truncate, so the result has exactly n
// characters. With n = 4, "1" becomes "1" and three blanks, and "ABCDE" becomes "ABCD".
QString pad(const QString& s, int n) { return s.leftJustified(n, QLatin1Char(' '), true); }
// Stored amounts are never negative.
QVariant quantia(Valor v, int decimais = 2) { return (v < Valor() ? Valor() : v).arredondado(decimais).toVariant(decimais); }
// Two characters, zero-filled from the left: "1" becomes "01" and a blank code "00". Lines read as
// "1" and "01" therefore fall into the same group.
QString cst(const QString& lido) { return (QStringLiteral("00") + lido.trimmed()).right(2); }
// a || b || ... in the dialect of the login.
QString concatena(const QStringList& partes) {
    return partes.join(QLatin1Char(' ') + OperadorConcatenacao(gSessao().gDialetoSQL) + QLatin1Char(' '));
}

// One tax situation (or, for transport, one tax) of a document: the lines' sums.
struct Grupo {
    // The code as the host gave it, kept beside the two-character map key because contaImposto
    // looks the account up by the form that was read.
    QString cstLido;
    Valor material, base, aliquota, valor;
    // Amounts add up, but the rate is the greatest one met. Lines of base 100 at 1.65 and base 50
    // at 7.60 leave base 150 with rate 7.60, so the value of a group is the sum of its lines and
    // need not equal base times rate.
    void soma(Valor m, Valor b, Valor a, Valor v) {
        material += m;
        base += b;
        valor += v;
        if (a > aliquota) aliquota = a;
    }
};

// What one host document amounts to, whichever table it came from. The note type starts as "E",
// which the receipts leave as it is, and an empty bcCred means that the code of the run's
// parameters applies.
struct Documento {
    QString chaveHost;  // the receipt (or freight entry) it came from, named in messages
    QString tipoNota = QStringLiteral("E"), modelo, tipo, parceiro, numero, serie, chave, emissao, chegada;
    QString tipoCte, tipoFrete, natureza, bcCred, credPis, credCofins;
    Valor total, itens, despesas, desconto, material, baseIcms, icms, creditoIcms, pis, cofins;
    QMap<QString, Grupo> gruposPis, gruposCofins;  // by tax situation as stored
    // Type and code joined and brought to fourteen characters, the same form participantes puts
    // into m_recusados; grava finds a refused participant only while the two agree.
    QString participante() const { return pad(tipo + parceiro, 14); }
};

class Importacao {
public:
    // The function handed to juntaUnidade runs a unit's bodies inside m_juntas, which gathers
    // their inserts; escreve asks juntando() to tell that road from a write on its own. It
    // captures this, so the object must stay where it was built. The parameters are held by
    // reference and must outlive the run.
    Importacao(const Modulo& m, const ParametrosImportacao& p, QWidget* janela)
        : m_mod(m), m_p(p), m_janela(janela), m_importacao(janela) {
        m_importacao.juntaUnidade(
            [this](const std::function<void()>& corpos) { m_juntas.junta(gBancoDados(), corpos); });
    }

    // Creates the participants of the (type, code) pairs the query answers, on the road of the
    // documents themselves (each a unit of the run's batch); a lost connection marks r stopped.
    void participantes(ResultadoImportacao& r, const QString& sql, const QVariantList& params) {
        bool perdida = false;
        forEachHostRow(
            gBancoDados(), sql, params,
            [&](const QSqlRecord& q) {
                const QString tipo = hostText(q, 0), codigo = hostText(q, 1);
                const QString part = pad(tipo + codigo, 14);
                // A participant is tried once per run, and is marked before the attempt so that a
                // refused one is not tried again when another pair gives the same fourteen
                // characters. Answering true keeps the read going.
                if (m_tentados.contains(part)) return true;
                m_tentados.insert(part);
                bool falhou = false;
                // The look-up answers true for a participant not yet registered and reports its
                // own failure through falhou, so the flag has to be read before anything is
                // created.
                if (!ParticipanteSpedNaoCadastrado(tipo + codigo, QString(), &falhou)) return true;
                // Unknown, not missing: nothing is written on that answer, nor its documents.
                if (falhou) {
                    m_recusados.insert(part);
                    return true;
                }
                if (!IncluiParticipanteSped(tipo, codigo)) m_recusados.insert(part);
                // Refused when its batch commits (shown then): its documents are not written either.
                else WriteBatch::onLost(gBancoDados(), [this, part](const DatabaseError&) { m_recusados.insert(part); });
                return true;
            },
            &perdida);
        if (perdida) r.interrompida = true;
    }

    // The checks go from cheapest to dearest: a stopped run, a refused participant, then the
    // goods-note register. A document whose participant was refused is listed in semParticipante
    // and not counted among the write failures.
    void grava(const Documento& d, ResultadoImportacao& r) {
        if (m_importacao.interrompida()) return;
        const QString empresa = gSessao().gCodigoEmp;
        const QString part = d.participante();
        const QString numero = numeroArmazenado(d.numero);
        if (m_recusados.contains(part)) {
            r.semParticipante << QStringLiteral("%1 %2 (%3)").arg(d.modelo, numero, part.trimmed());
            return;
        }
        // The values must follow the order of the document table's key: company, unit, note type
        // where the kind has one, model, participant, number, series. The same list later heads
        // the key of the tax rows.
        QVariantList chave{empresa, m_p.unidade};
        if (m_mod.tipoNota) chave << d.tipoNota;
        chave << d.modelo << part << numero << pad(d.serie, 4);
        // On PostgreSQL the document is copied into a waiting list with its key already built.
        // Reaching kPorUnidade triggers the look-up; a smaller remainder waits for conclui.
        if (gBancoDados().backend() == Backend::PostgreSQL && m_pulaRegistroMercadorias) {
            // Looked up with the documents gathered after it, in one round trip.
            m_aConferir.push_back({d, chave, numero, part});
            if (int(m_aConferir.size()) >= ImportacaoDocumentos::kPorUnidade) confere(r);
            return;
        }
        // The other databases ask document by document. The register's series is compared at three
        // characters while this document's own key carries four, so the value in chave cannot be
        // reused here.
        if (m_pulaRegistroMercadorias) {
            // A document the goods-note register keeps is that register's.
            const bool existe = gBancoDados().exists(
                QStringLiteral("SELECT CODIGOEMP FROM QZSFisNFPrM WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? AND "
                               "TIPONOTA = 'E' AND MODELONOTA = ? AND CODPARTICIPANTE = ? AND NUMERO = ? AND SERIE = ?"),
                {empresa, m_p.unidade, d.modelo, part, numero, pad(d.serie, 3)});
            if (existe) {
                ++r.ignorados;
                return;
            }
        }
        escreve(d, chave, numero, part, r);
    }

    // Writes the documents gathered, inside the run.
    void conclui(ResultadoImportacao& r) {
        // The order matters: confere may still hand documents to the run, so it has to come before
        // the run is concluded. The stop flag is read last because concluding writes what is left
        // and can itself stop the run.
        confere(r);
        m_importacao.conclui();
        if (m_importacao.interrompida()) r.interrompida = true;
    }

    // Has to be set before the first grava. The energy import turns it on; communication passes
    // false and transport leaves the default.
    bool m_pulaRegistroMercadorias = false;

private:
    // A document waiting for the look-up of the goods-note register.
    struct AConferir {
        Documento d;
        QVariantList chave;
        QString numero, part;
    };

    // The documents gathered looked up at once in the goods-note register: one it keeps is
    // that register's.
    void confere(ResultadoImportacao& r) {
        // The list is taken out and the member left empty in one step, so the next documents start
        // a new one and none is looked up twice. When the run has already stopped, the documents
        // taken are dropped unwritten.
        const std::vector<AConferir> lista = std::exchange(m_aConferir, {});
        if (lista.empty() || m_importacao.interrompida()) return;
        // The keys as a list of rows joined with the register: the server plans that in a
        // fraction of the time a list of key conditions takes.
        const auto registro = [](const AConferir& a) {
            // Must give the same text as the concatenation the query selects: same columns, same
            // order, same separator, and the three-character series. A difference on either side
            // would make a kept document look absent and have it written here.
            return QStringList{a.d.modelo, a.part, a.numero, pad(a.d.serie, 3)}.join(QLatin1Char('|'));
        };
        // Four values per document come first because the VALUES list precedes the WHERE clause in
        // the text; company and unit close the list. Two documents make 8 + 2 = 10 values.
        QVariantList params;
        QStringList tuplas;
        for (const AConferir& a : lista) {
            params << a.d.modelo << a.part << a.numero << pad(a.d.serie, 3);
            tuplas << QStringLiteral("(?, ?, ?, ?)");
        }
        params << gSessao().gCodigoEmp << m_p.unidade;
        const QString sql =
            QStringLiteral("WITH V(NMODELO, NPARTICIPANTE, NNUMERO, NSERIE) AS (VALUES %1) SELECT N.MODELONOTA || '|' || "
                           "N.CODPARTICIPANTE || '|' || N.NUMERO || '|' || N.SERIE FROM QZSFisNFPrM N JOIN V ON "
                           "N.MODELONOTA = V.NMODELO AND N.CODPARTICIPANTE = V.NPARTICIPANTE AND N.NUMERO = V.NNUMERO "
                           "AND N.SERIE = V.NSERIE WHERE N.CODIGOEMP = ? AND N.CODIGOUNIDADE = ? AND N.TIPONOTA = 'E'")
                .arg(tuplas.join(QStringLiteral(", ")));
        QSet<QString> deMercadorias;
        forEachRow(gBancoDados(), sql, params, [&](const QSqlQuery& q) { deMercadorias.insert(q.value(0).toString()); });
        // Goes through the documents in the order they were gathered. The stop flag is tested on
        // each turn because escreve can run a full unit and stop the run halfway through the list.
        for (const AConferir& a : lista) {
            if (m_importacao.interrompida()) break;
            if (deMercadorias.contains(registro(a)))
                ++r.ignorados;
            else
                escreve(a.d, a.chave, a.numero, a.part, r);
        }
        r.interrompida = m_importacao.interrompida();
    }

    // In a unit of the run's batch the document stored under the key (if any) is removed with
    // the unit's others before their rows are inserted; alone (taken again after its unit
    // failed, or on SQLite) it is replaced.
    void escreve(const Documento& d, const QVariantList& chave, const QString& numero, const QString& part,
                 ResultadoImportacao& r) {
        // May be called long after this method has returned, when a batch is committed or lost, so
        // the label is built now and kept by value. The result is held by reference and must still
        // exist when the run is concluded.
        const auto recusado = [&r, rotulo = QStringLiteral("%1 %2 (%3)").arg(d.modelo, numero, part.trimmed())](
                                  const DatabaseError& e) {
            ++r.falhas;
            r.naoGravados << rotulo + QStringLiteral(": ") + e.userMessage();
        };
        // The body takes copies of the key and the document because it can run later, or a second
        // time, when the reader has already refilled its own document with the next receipt.
        m_importacao.gravaAdiante(
            [this, chave, d] {
                // The header goes in before the tax rows, which hang from its key.
                const auto insere = [&] {
                    insereCabecalho(chave, d);
                    insereImpostos(chave, d, true);
                    insereImpostos(chave, d, false);
                };
                // Both roads take the old document away before inserting, so importing a period
                // again replaces its documents instead of colliding with their keys.
                if (m_juntas.juntando()) {
                    m_juntas.retira(*m_mod.cabecalho, chave);
                    insere();
                } else {
                    m_mod.cabecalho->replace(gBancoDados(), chave, insere);
                }
            },
            // Written once its batch is committed: a batch lost takes the document back, listed.
            [&r, recusado] { WriteBatch::countWritten(gBancoDados(), r.documentos, recusado); }, recusado);
        // Handing over a document can make a full unit run, so the flag is copied at once: the
        // readers look at it to decide whether to fetch another row.
        r.interrompida = m_importacao.interrompida();
    }

    // Starts from the key columns and appends the others by name. The kind is recognised by the
    // address of its Modulo, not by its contents, so this class must be given the very object that
    // transporte() or comunicacao() returns; a copy would take the wrong branch.
    void insereCabecalho(const QVariantList& chave, const Documento& d) {
        Table::Values linha = m_mod.cabecalho->key(chave);
        auto col = [&](const char* nome, const QVariant& valor) { linha.append({QLatin1String(nome), valor}); };
        col("SUBSERIE", QStringLiteral("   "));
        col("STATUS", QStringLiteral("00"));
        col("DATAEMISSAO", d.emissao);
        col("DATAENTRADA", dataEntrada(d.chegada, d.emissao));
        col("CODIGOTXTCMPL", QString(6, QLatin1Char(' ')));
        if (&m_mod == &transporte()) {
            col("CODCTE", pad(d.chave, 44));
            col("TIPOCTE", d.tipoCte);
            col("CODCTEREF", QString(44, QLatin1Char(' ')));
            col("VALORTOTAL", quantia(d.total));
            col("VALORTOTALDESC", quantia(Valor()));
            col("TIPOFRETE", d.tipoFrete);
            col("VALORTOTALFRETE", quantia(d.total));
            // The part of the total outside the ICMS base: a total of 1000.00 with a base of
            // 800.00 stores 200.00. A base above the total would give a negative amount, which
            // quantia stores as zero.
            col("VALORTOTNTICMS", quantia(d.total - d.baseIcms));
            col("BASECALCICMS", quantia(d.baseIcms));
            col("VALORTOTICMS", quantia(d.creditoIcms));
            col("CODIGOCONTA", pad(contaParceiro(d), 28));
        } else {
            col("CHAVENFE", pad(d.chave, 44));
            col("VALORTOTAL", quantia(d.total));
            col("VALORTOTICMS", quantia(d.icms));
            col("VALORTOTPIS", quantia(d.pis));
            col("VALORTOTCOFINS", quantia(d.cofins));
            if (&m_mod == &comunicacao()) {
                col("VALORTOTALDESC", quantia(d.desconto));
                col("VALORTOTALSERV", quantia(d.itens));
                // Derived from the lines rather than from the header: material of 500.00 less an
                // ICMS base of 420.00 stores 80.00, and again no less than zero.
                col("VALORTOTALSERVNT", quantia(d.material - d.baseIcms));
                col("VALORTOTALTERC", quantia(Valor()));
                col("VALORTOTALDESP", quantia(d.despesas));
                col("BASECALCICMS", quantia(d.baseIcms));
            }
        }
        if (m_juntas.juntando())
            m_juntas.acrescenta(m_mod.cabecalho->config().table, linha);
        else
            m_mod.cabecalho->table().insert(gBancoDados(), linha);
    }

    // Values are collected by column name and then laid out in the order of the tax table's own
    // column list, so one body serves both taxes and the three kinds. A column of that list
    // without an entry here receives a null value, so a column added to the table needs an entry
    // too.
    void insereImpostos(const QVariantList& chave, const Documento& d, bool pis) {
        const Imposto& imp = m_mod.imposto(pis);
        const auto& grupos = pis ? d.gruposPis : d.gruposCofins;
        for (auto it = grupos.cbegin(); it != grupos.cend(); ++it) {
            const Grupo& g = it.value();
            QHash<QString, QVariant> v;
            v.insert(imp.colunaCst, it.key());
            // The code set on the document wins: transport fills it per document, while receipts
            // of energy and communication leave it empty and take the one in the parameters.
            v.insert(QStringLiteral("BCCRED"), d.bcCred.isEmpty() ? m_p.bcCred : d.bcCred);
            v.insert(QStringLiteral("VALORTOTALMERC"), quantia(g.material));
            v.insert(imp.colunaBase, quantia(g.base));
            // Kinds keyed by the freight nature keep two decimals of the rate, the others four:
            // 1.6543 is stored as 1.65 in the first case and unchanged in the second.
            v.insert(imp.colunaAliquota, quantia(g.aliquota, m_mod.chaveNatureza ? 2 : 4));
            v.insert(imp.colunaValor, quantia(g.valor));
            v.insert(QStringLiteral("CODIGOCONTA"), pad(contaImposto(d, pis, g.cstLido), 28));
            QVariantList valores;
            for (const DocumentTable::Column& c : imp.tabela->config().columns) valores << v.value(c.name);
            // Extends a copy, since the document key is needed again for the next group. Under a
            // freight nature the groups of one tax would share the same key, so such a document
            // may carry a single group per tax; under the tax situation each group has its own
            // key.
            const QVariantList chaveImposto = QVariantList(chave) << (m_mod.chaveNatureza ? d.natureza : it.key());
            if (m_juntas.juntando())
                m_juntas.acrescenta(*imp.tabela, chaveImposto, valores);
            else
                imp.tabela->insert(gBancoDados(), chaveImposto, valores);
        }
    }

    // Accounts are looked up once and remembered for the run. The cache key leaves out company and
    // unit because they do not change within it, and contains() is asked rather than the value, so
    // an empty answer is remembered too. Kinds keyed by nature ask by the recovery flag, the
    // others by the tax situation as read.
    QString contaImposto(const Documento& d, bool pis, const QString& cstLido) {
        const QString imposto = pis ? QStringLiteral("PIS") : QStringLiteral("COFINS");
        if (m_mod.chaveNatureza) {
            const QString flag = pis ? d.credPis : d.credCofins;
            const QString k = imposto + flag;
            if (!m_contas.contains(k)) m_contas.insert(k, ContaPisCofinsRecuperar(imposto, gSessao().gCodigoEmp, m_p.unidade, flag));
            return m_contas.value(k);
        }
        const QString k = imposto + QLatin1Char('|') + cstLido;
        if (!m_contas.contains(k))
            m_contas.insert(k, ContaRecuperarPorCst(imposto, gSessao().gCodigoEmp, m_p.unidade, cstLido));
        return m_contas.value(k);
    }

    QString contaParceiro(const Documento& d) {
        // The prefix keeps partner accounts apart from tax accounts, whose keys in the same cache
        // begin with "PIS" or "COFINS".
        const QString k = QStringLiteral("P|") + d.tipo + d.parceiro;
        if (!m_contas.contains(k)) m_contas.insert(k, ContaEmpresaPorTipo(d.tipo, d.parceiro));
        return m_contas.value(k);
    }

    const Modulo& m_mod;
    const ParametrosImportacao& m_p;
    QWidget* m_janela;
    ImportacaoDocumentos m_importacao;
    InsercoesJuntas m_juntas;
    // Both sets hold participants in their fourteen-character form. m_recusados can still grow
    // after participantes has ended, when a batch holding new participants is lost.
    QSet<QString> m_tentados, m_recusados;
    QHash<QString, QString> m_contas;
    std::vector<AConferir> m_aConferir;
};

// The rows of a host read handed to each until it answers false, the run's statements kept
// prepared and its writes batched (forEachHostRow); a lost connection stops the run, told there.
// depois writes the document the last rows made, inside the run, and then those gathered are.
void leHost(Importacao& imp, ResultadoImportacao& r, const QString& sql, const QVariantList& params,
            const std::function<bool(const QSqlRecord&)>& each, const std::function<void()>& depois = {}) {
    bool perdida = false;
    // The closing function runs depois first because the last document is still open when the rows
    // end; concluding the run before handing it over would leave it out.
    forEachHostRow(gBancoDados(), sql, params, each, &perdida, [&] {
        if (depois) depois();
        imp.conclui(r);
    });
    if (perdida) r.interrompida = true;
}

// The receipts of the unit and period whose document type gives one of the models, or model 55
// with the nature in the range; with at least one line.
QString filtroRecebimentos(const ParametrosImportacao& p, const QStringList& modelos, QVariantList& params) {
    // The values follow the placeholders of the text below: company, unit, the two dates, the
    // models and, with modelo55, the two natures. Four models with modelo55 make 4 + 4 + 2 = 10
    // values.
    params << gSessao().gCodigoEmp << p.unidade << p.dataInicial << p.dataFinal;
    params += QVariantList(modelos.cbegin(), modelos.cend());
    QString modelo55;
    if (p.modelo55) {
        modelo55 = QStringLiteral(" OR (T.ATNFC_SINTEGRA = '55' AND C.ANRMC_NAT_OPER >= ? AND C.ANRMC_NAT_OPER <= ?)");
        params << p.naturezaInicial << p.naturezaFinal;
    }
    // Begins at FROM so that callers can put their own column list in front. importaRecebimentos
    // cuts this text at its first " WHERE " to slip in another join, so that word must not appear
    // earlier, in a subquery of the FROM part for example.
    return QStringLiteral(
               " FROM ADMANRMC C JOIN GRLATNFC T ON T.ATNFC_EMPRESA = C.ANRMC_EMPRESA AND T.ATNFC_UNIDADE = "
               "C.ANRMC_UNIDADE"
               " AND T.ATNFC_TIPO_NOTA = C.ANRMC_TIPO_NF"
               " WHERE C.ANRMC_EMPRESA = ? AND C.ANRMC_UNIDADE = ? AND C.ANRMC_DATA_CHE >= ? AND C.ANRMC_DATA_CHE <= ?"
               " AND (T.ATNFC_SINTEGRA IN (%1)%2)")
        .arg(placeholders(int(modelos.size())), modelo55);
}

ResultadoImportacao importaRecebimentos(const Modulo& m, const QStringList& modelos, const ParametrosImportacao& p,
                                        QWidget* janela, bool pulaRegistroMercadorias) {
    ResultadoImportacao r;
    Importacao imp(m, p, janela);
    imp.m_pulaRegistroMercadorias = pulaRegistroMercadorias;
    QVariantList params;
    const QString filtro = filtroRecebimentos(p, modelos, params);
    const QString comLinhas = QStringLiteral(
        " AND EXISTS (SELECT 1 FROM ADMANRMI I WHERE I.ANRMI_EMPRESA = C.ANRMC_EMPRESA AND I.ANRMI_UNIDADE = C.ANRMC_UNIDADE"
        " AND I.ANRMI_NUM_NRM = C.ANRMC_NUM_NRM)");
    // A copy with one more value, the company of the NOT EXISTS subquery, which is the last
    // placeholder of that text. params itself stays as it is for the query of the lines.
    QVariantList pp = params;
    pp << gSessao().gCodigoEmp;
    imp.participantes(r, QStringLiteral("SELECT DISTINCT C.ANRMC_TIPO, C.ANRMC_FORNECEDOR") + filtro + comLinhas +
                          QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM QZSCadastroPJPF P WHERE P.CODIGOEMP = ? AND "
                                         "P.CODPARTICIPANTE = %1) ORDER BY 1, 2")
                              .arg(concatena({QStringLiteral("C.ANRMC_TIPO"), QStringLiteral("C.ANRMC_FORNECEDOR"),
                                                 QStringLiteral("'        '")})),
                      pp);
    // Without a full pass over the participants, m_recusados would be incomplete, so no document
    // is read after a stop.
    if (r.interrompida) return r;

    // The lines of every receipt, a receipt's lines together: each receipt is summed as it
    // is read and written before the next one is, so memory stays flat however long the run.
    std::optional<Documento> d;
    bool algum = false;
    // The columns are read by position: 0 to 13 belong to the receipt and repeat on its lines, 14
    // to 25 to the line. A column inserted in the middle shifts the indexes below. The join with
    // the lines is placed before the WHERE clause and adds no placeholder, so params still fits.
    leHost(imp, r,
        QStringLiteral("SELECT C.ANRMC_NUM_NRM, T.ATNFC_SINTEGRA, C.ANRMC_TIPO, C.ANRMC_FORNECEDOR, C.ANRMC_NUM_NF,"
                       " C.ANRMC_SERIE_NF, C.ANRMC_CHAVE_NFE, C.ANRMC_DATA_EMISSAO, C.ANRMC_DATA_CHE, C.ANRMC_VALOR_NF,"
                       " C.ANRMC_VALOR_ITENS, C.ANRMC_VALOR_DESP1, C.ANRMC_VALOR_DESP2, C.ANRMC_VALOR_DESP3,"
                       " I.ANRMI_VLR_MATERIAL, I.ANRMI_VALOR_DESC, I.ANRMI_BASE_ICM, I.ANRMI_VALOR_ICM,"
                       " I.ANRMI_CST_PIS, I.ANRMI_BASE_PIS, I.ANRMI_PERC_PIS, I.ANRMI_VALOR_PIS,"
                       " I.ANRMI_CST_COFINS, I.ANRMI_BASE_COFINS, I.ANRMI_PERC_COFINS, I.ANRMI_VALOR_COFINS") +
            filtro.left(filtro.indexOf(QLatin1String(" WHERE "))) +
            QStringLiteral(" JOIN ADMANRMI I ON I.ANRMI_EMPRESA = C.ANRMC_EMPRESA AND I.ANRMI_UNIDADE = C.ANRMC_UNIDADE"
                           " AND I.ANRMI_NUM_NRM = C.ANRMC_NUM_NRM") +
            filtro.mid(filtro.indexOf(QLatin1String(" WHERE "))) + QStringLiteral(" ORDER BY C.ANRMC_NUM_NRM"),
        params, [&](const QSqlRecord& q) {
        const QString nrm = hostText(q, 0);
        // A new receipt number closes the receipt before it. This depends on the ORDER BY: were
        // the lines of a receipt scattered, it would be written in pieces under one key, the later
        // piece replacing the earlier.
        if (!d || d->chaveHost != nrm) {
            if (d) imp.grava(*d, r);
            if (r.interrompida) return false;
            algum = true;
            // Builds a fresh document, so the sums and the groups of the receipt before do not
            // carry over.
            d.emplace();
            d->chaveHost = nrm;
            d->modelo = hostText(q, 1);
            d->tipo = hostText(q, 2);
            d->parceiro = hostText(q, 3);
            d->numero = hostText(q, 4);
            d->serie = hostText(q, 5);
            d->chave = hostText(q, 6);
            d->emissao = hostText(q, 7);
            d->chegada = hostText(q, 8);
            // Amounts of the receipt are taken on its first line and not added up, since the join
            // repeats them: a receipt of 900.00 with three lines stays at 900.00 instead of
            // reaching 2700.00.
            d->total = hostAmount(q, 9);
            d->itens = hostAmount(q, 10);
            d->despesas = hostAmount(q, 11) + hostAmount(q, 12) + hostAmount(q, 13);
        }
        // From here on the amounts belong to the line and are summed for whichever receipt is
        // open, the first line included.
        d->material += hostAmount(q, 14);
        d->desconto += hostAmount(q, 15);
        d->baseIcms += hostAmount(q, 16);
        d->icms += hostAmount(q, 17);
        d->pis += hostAmount(q, 21);
        d->cofins += hostAmount(q, 25);
        // Two lines under "50" and one under "70" leave two groups, and so two PIS/Pasep rows.
        // Cofins is grouped separately because a line may carry another code for it.
        Grupo& gp = d->gruposPis[cst(hostText(q, 18))];
        gp.cstLido = hostText(q, 18);
        gp.soma(hostAmount(q, 14), hostAmount(q, 19), hostAmount(q, 20), hostAmount(q, 21));
        Grupo& gc = d->gruposCofins[cst(hostText(q, 22))];
        gc.cstLido = hostText(q, 22);
        gc.soma(hostAmount(q, 14), hostAmount(q, 23), hostAmount(q, 24), hostAmount(q, 25));
        return true;
    }, [&] {
        // No further row comes to close the last receipt, so it is handed over here. Without rows
        // d is still empty and nothing is written.
        if (d && !r.interrompida) imp.grava(*d, r);
    });
    if (r.interrompida) return r;
    r.vazia = !algum;
    return r;
}

}  // namespace

ResultadoImportacao importaEnergia(const ParametrosImportacao& p, QWidget* janela) {
    return importaRecebimentos(energia(), modelosEnergia(), p, janela, true);
}

ResultadoImportacao importaComunicacao(const ParametrosImportacao& p, QWidget* janela) {
    ParametrosImportacao q = p;
    // Set on a local copy because the caller's parameters are const. The copy lives until the
    // import returns, which Importacao needs since it keeps a reference to it.
    q.bcCred = QStringLiteral("13");
    return importaRecebimentos(comunicacao(), modelosComunicacao(), q, janela, false);
}

// Two reads feed the same kind: freight entries, one document per row, then the receipts that have
// no freight entry, one document per group of lines. They share one Importacao, so the
// participants refused and the accounts found for the first also serve the second.
ResultadoImportacao importaTransporte(const ParametrosImportacao& p, QWidget* janela) {
    ResultadoImportacao r;
    const Modulo& m = transporte();
    Importacao imp(m, p, janela);
    const QString empresa = gSessao().gCodigoEmp;
    const QStringList modelos = modelosTransporte();
    QStringList emissores;
    if (p.propria) emissores << QStringLiteral("0");
    if (p.terceiros) emissores << QStringLiteral("1");
    // With neither issuer chosen the IN list would have no placeholder, which is not valid SQL, so
    // the answer is an empty run before any query is built.
    if (emissores.isEmpty()) {
        r.vazia = true;
        return r;
    }
    // Freight entries: own ones by emission date, those of third parties by arrival date.
    const QString modelosIn = placeholders(int(modelos.size()));
    const QString emissoresIn = placeholders(int(emissores.size()));
    const QString baseFrete =
        QStringLiteral(" FROM ADMANRFE F JOIN GRLATNFC T ON T.ATNFC_EMPRESA = F.ANRFE_EMPRESA AND T.ATNFC_UNIDADE = "
                       "F.ANRFE_UNIDADE AND T.ATNFC_TIPO_NOTA = F.ANRFE_TIPO_NF"
                       " JOIN GRLACOFI O ON O.ACOFI_EMPRESA = F.ANRFE_EMPRESA AND O.ACOFI_UNIDADE = F.ANRFE_UNIDADE AND "
                       "O.ACOFI_CODIGO = F.ANRFE_COD_FISCAL"
                       " WHERE F.ANRFE_EMPRESA = ? AND F.ANRFE_UNIDADE = ? AND T.ATNFC_SINTEGRA IN (%1) AND "
                       "T.ATNFC_EMISSOR IN (%2) AND (O.ACOFI_RECU_PIS = 'S' OR O.ACOFI_RECU_COFINS = 'S')"
                       " AND ((T.ATNFC_EMISSOR = '1' AND F.ANRFE_DATA_CHE >= ? AND F.ANRFE_DATA_CHE <= ?) OR"
                       " (T.ATNFC_EMISSOR = '0' AND F.ANRFE_DATA_EMI >= ? AND F.ANRFE_DATA_EMI <= ?))")
            .arg(modelosIn, emissoresIn);
    // The period is bound twice, once for the arrival dates of third parties and once for the
    // emission dates of own entries. With both issuers that makes 2 + 11 + 2 + 4 = 19 values.
    QVariantList pf{empresa, p.unidade};
    pf += QVariantList(modelos.cbegin(), modelos.cend());
    pf += QVariantList(emissores.cbegin(), emissores.cend());
    pf << p.dataInicial << p.dataFinal << p.dataInicial << p.dataFinal;
    // Receipts without a freight entry, by arrival date; the lines' fiscal codes decide.
    const QString baseRecibo =
        QStringLiteral(" FROM ADMANRMC C JOIN GRLATNFC T ON T.ATNFC_EMPRESA = C.ANRMC_EMPRESA AND T.ATNFC_UNIDADE = "
                       "C.ANRMC_UNIDADE AND T.ATNFC_TIPO_NOTA = C.ANRMC_TIPO_NF"
                       " JOIN ADMANRMI I ON I.ANRMI_EMPRESA = C.ANRMC_EMPRESA AND I.ANRMI_UNIDADE = C.ANRMC_UNIDADE AND "
                       "I.ANRMI_NUM_NRM = C.ANRMC_NUM_NRM"
                       " JOIN GRLACOFI O ON O.ACOFI_EMPRESA = I.ANRMI_EMPRESA AND O.ACOFI_UNIDADE = I.ANRMI_UNIDADE AND "
                       "O.ACOFI_CODIGO = I.ANRMI_COD_FISCAL"
                       " WHERE C.ANRMC_EMPRESA = ? AND C.ANRMC_UNIDADE = ? AND T.ATNFC_SINTEGRA IN (%1) AND "
                       "T.ATNFC_EMISSOR IN (%2) AND (O.ACOFI_RECU_PIS = 'S' OR O.ACOFI_RECU_COFINS = 'S')"
                       " AND C.ANRMC_DATA_CHE >= ? AND C.ANRMC_DATA_CHE <= ?"
                       " AND NOT EXISTS (SELECT 1 FROM ADMANRFE X WHERE X.ANRFE_EMPRESA = C.ANRMC_EMPRESA AND "
                       "X.ANRFE_UNIDADE = C.ANRMC_UNIDADE AND X.ANRFE_NUM_NRM = C.ANRMC_NUM_NRM)")
            .arg(modelosIn, emissoresIn);
    // Here the period appears once, since receipts go by arrival date whoever issued them: 2 + 11
    // + 2 + 2 = 17 values with both issuers.
    QVariantList pr{empresa, p.unidade};
    pr += QVariantList(modelos.cbegin(), modelos.cend());
    pr += QVariantList(emissores.cbegin(), emissores.cend());
    pr << p.dataInicial << p.dataFinal;

    const QString falta = QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM QZSCadastroPJPF P WHERE P.CODIGOEMP = ? AND "
                                         "P.CODPARTICIPANTE = %1)");
    // The values follow the two halves of the UNION, each closed by the company of its own NOT
    // EXISTS: 19 + 1 + 17 + 1 = 38 with both issuers. Streaming a list into a QVariantList appends
    // its elements one by one. The participant is the carrier of a freight entry but the supplier
    // of a receipt.
    imp.participantes(
        r, QStringLiteral("SELECT DISTINCT F.ANRFE_TIPO_TRANS, F.ANRFE_COD_TRANS") + baseFrete +
            falta.arg(concatena({QStringLiteral("F.ANRFE_TIPO_TRANS"), QStringLiteral("F.ANRFE_COD_TRANS"),
                                    QStringLiteral("'        '")})) +
            QStringLiteral(" UNION SELECT DISTINCT C.ANRMC_TIPO, C.ANRMC_FORNECEDOR") + baseRecibo +
            falta.arg(concatena({QStringLiteral("C.ANRMC_TIPO"), QStringLiteral("C.ANRMC_FORNECEDOR"),
                                    QStringLiteral("'        '")})) +
            QStringLiteral(" ORDER BY 1, 2"),
        QVariantList(pf) << empresa << pr << empresa);
    if (r.interrompida) return r;

    bool algum = false;
    {
        leHost(imp, r,
            QStringLiteral("SELECT T.ATNFC_EMISSOR, T.ATNFC_SINTEGRA, F.ANRFE_TIPO_TRANS, F.ANRFE_COD_TRANS, F.ANRFE_NUM_NF,"
                           " F.ANRFE_SERIE_NF, F.ANRFE_DATA_EMI, F.ANRFE_DATA_CHE, F.ANRFE_CHAVE_CTE, T.ATNFC_FINALIDADE,"
                           " F.ANRFE_VALOR_NF, F.ANRFE_BASE_ICMS, F.ANRFE_CRED_ICMS, F.ANRFE_CST_PIS, F.ANRFE_BASE_PIS,"
                           " F.ANRFE_PERC_PIS, F.ANRFE_CRED_PIS, F.ANRFE_CST_COFINS, F.ANRFE_BASE_COFINS,"
                           " F.ANRFE_PERC_COFINS, F.ANRFE_CRED_COFINS, O.ACOFI_RECU_PIS, O.ACOFI_RECU_COFINS") +
                baseFrete + QStringLiteral(" ORDER BY F.ANRFE_TIPO_TRANS, F.ANRFE_COD_TRANS, F.ANRFE_NUM_NF"),
            pf, [&](const QSqlRecord& q) {
            algum = true;
            Documento d;
            // The issuer alone settles note type, freight type, nature and credit code: "S", "0",
            // "0" and "07" for an own entry, "E", "1", "2" and "03" for one of a third party.
            const bool propria = hostText(q, 0).trimmed() == QLatin1String("0");
            d.tipoNota = propria ? QStringLiteral("S") : QStringLiteral("E");
            d.tipoFrete = propria ? QStringLiteral("0") : QStringLiteral("1");
            d.natureza = propria ? QStringLiteral("0") : QStringLiteral("2");
            d.bcCred = propria ? QStringLiteral("07") : QStringLiteral("03");
            d.modelo = hostText(q, 1);
            d.tipo = hostText(q, 2);
            d.parceiro = hostText(q, 3);
            d.numero = hostText(q, 4);
            d.serie = hostText(q, 5);
            d.emissao = hostText(q, 6);
            d.chegada = hostText(q, 7);
            d.chave = hostText(q, 8);
            d.tipoCte = tipoCteDaFinalidade(hostText(q, 9));
            d.chaveHost = d.tipo + d.parceiro + QLatin1Char(' ') + d.numero;
            d.total = hostAmount(q, 10);
            d.baseIcms = hostAmount(q, 11);
            d.creditoIcms = hostAmount(q, 12);
            d.credPis = hostText(q, 21).trimmed();
            d.credCofins = hostText(q, 22).trimmed();
            // The query lets an entry through when its fiscal code recovers either tax, so each is
            // tested again here: one that recovers Cofins alone gets no PIS/Pasep row. The whole
            // total of the entry counts as the material of the row.
            if (d.credPis == QLatin1String("S")) {
                Grupo& g = d.gruposPis[cst(hostText(q, 13))];
                g.cstLido = hostText(q, 13);
                g.soma(d.total, hostAmount(q, 14), hostAmount(q, 15), hostAmount(q, 16));
            }
            if (d.credCofins == QLatin1String("S")) {
                Grupo& g = d.gruposCofins[cst(hostText(q, 17))];
                g.cstLido = hostText(q, 17);
                g.soma(d.total, hostAmount(q, 18), hostAmount(q, 19), hostAmount(q, 20));
            }
            imp.grava(d, r);
            return !r.interrompida;
        });
        if (r.interrompida) return r;
    }
    // Receipts: one document per receipt. Its PIS/Pasep row sums the lines whose fiscal code
    // recovers PIS/Pasep, its Cofins row those that recover Cofins; the tax situation of each
    // row is the greatest of its lines.
    const QString recibos =
        QStringLiteral("SELECT C.ANRMC_NUM_NRM, T.ATNFC_SINTEGRA, C.ANRMC_TIPO, C.ANRMC_FORNECEDOR, C.ANRMC_NUM_NF,"
                       " C.ANRMC_SERIE_NF, C.ANRMC_DATA_EMISSAO, C.ANRMC_DATA_CHE, C.ANRMC_CHAVE_NFE, T.ATNFC_FINALIDADE,"
                       " I.ANRMI_VLR_MATERIAL, I.ANRMI_BASE_ICM, I.ANRMI_CRED_ICM, I.ANRMI_CST_PIS, I.ANRMI_BASE_PIS,"
                       " I.ANRMI_PERC_PIS, I.ANRMI_CRED_PIS, I.ANRMI_CST_COFINS, I.ANRMI_BASE_COFINS,"
                       " I.ANRMI_PERC_COFINS, I.ANRMI_CRED_COFINS, O.ACOFI_RECU_PIS, O.ACOFI_RECU_COFINS") +
            baseRecibo + QStringLiteral(" ORDER BY C.ANRMC_NUM_NRM");
    std::optional<Documento> d;
    // The greatest tax situation of the lines of each tax, as read.
    QString cstPis, cstCofins;
    // Finishes the open receipt and hands it over; on the first row there is none and it does
    // nothing. The lines were summed under an empty key, so the group is moved to the greatest tax
    // situation found, brought to two characters.
    auto fecha = [&] {
        if (!d) return;
        auto umGrupo = [](QMap<QString, Grupo>& grupos, const QString& lido) {
            // A tax that no line recovers has no group, so it gets no row and its flag below
            // becomes "N".
            if (grupos.isEmpty()) return;
            // Taken by value: first() refers into the map, which is cleared before the group is
            // put back.
            Grupo g = grupos.first();
            g.cstLido = lido;
            grupos.clear();
            grupos.insert(cst(lido), g);
        };
        umGrupo(d->gruposPis, cstPis);
        umGrupo(d->gruposCofins, cstCofins);
        d->credPis = d->gruposPis.isEmpty() ? QStringLiteral("N") : QStringLiteral("S");
        d->credCofins = d->gruposCofins.isEmpty() ? QStringLiteral("N") : QStringLiteral("S");
        imp.grava(*d, r);
    };
    leHost(imp, r, recibos, pr, [&](const QSqlRecord& q) {
        const QString nrm = hostText(q, 0);
        if (!d || d->chaveHost != nrm) {
            // Must run before d and the two codes are reset below, because it still reads them for
            // the receipt that has just ended.
            fecha();
            if (r.interrompida) return false;
            algum = true;
            d.emplace();
            d->chaveHost = nrm;
            d->tipoFrete = QStringLiteral("1");
            d->natureza = QStringLiteral("2");
            d->bcCred = QStringLiteral("03");
            d->modelo = hostText(q, 1);
            d->tipo = hostText(q, 2);
            d->parceiro = hostText(q, 3);
            d->numero = hostText(q, 4);
            d->serie = hostText(q, 5);
            d->emissao = hostText(q, 6);
            d->chegada = hostText(q, 7);
            d->chave = hostText(q, 8);
            d->tipoCte = tipoCteDaFinalidade(hostText(q, 9));
            cstPis.clear();
            cstCofins.clear();
        }
        // The total is built from the lines and not from the receipt's header, and the query
        // brings just the lines whose fiscal code recovers a tax. Lines of 100.00 and 50.00 that
        // do and one of 30.00 that does not give 150.00.
        const Valor material = hostAmount(q, 10);
        d->total += material;
        d->baseIcms += hostAmount(q, 11);
        d->creditoIcms += hostAmount(q, 12);
        if (hostText(q, 21).trimmed() == QLatin1String("S")) {
            // One row per tax: the key is the nature, so all the lines' sums go into one group.
            d->gruposPis[QString()].soma(material, hostAmount(q, 14), hostAmount(q, 15), hostAmount(q, 16));
            // Compared as text in the form read: "50" followed by "56" leaves "56", and a later
            // "50" changes nothing. The empty start value gives way to the first code that is not
            // empty.
            if (hostText(q, 13) > cstPis) cstPis = hostText(q, 13);
        }
        // Tested apart from PIS/Pasep, so a line that recovers just one of the taxes adds its
        // material to that tax's row and leaves the other untouched.
        if (hostText(q, 22).trimmed() == QLatin1String("S")) {
            d->gruposCofins[QString()].soma(material, hostAmount(q, 18), hostAmount(q, 19), hostAmount(q, 20));
            if (hostText(q, 17) > cstCofins) cstCofins = hostText(q, 17);
        }
        return true;
    }, [&] {
        // Closes the last receipt, which no following row does; after a stop it is left unwritten.
        if (!r.interrompida) fecha();
    });
    if (r.interrompida) return r;
    // The run counts as empty only when neither the freight entries nor the receipts gave a row,
    // as algum is shared by both reads.
    r.vazia = !algum;
    return r;
}

}  // namespace vexqz::docs
