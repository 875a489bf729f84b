#include "sped/registers/assets/AssetImport.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <optional>

#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/HostRowStream.h"
#include "platform/StatementReuse.h"
#include "platform/WriteBatch.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "common/Regras.h"
#include "common/ErrorReport.h"
#include "frame/document/DocumentProtocol.h"
#include "sped/registers/assets/AssetGateway.h"
#include "platform/DialogService.h"
#include "sped/registers/documents/FalhasImportacao.h"
#include "sped/registers/documents/HostRow.h"

namespace vexqz {

namespace {

QString aparado(const QVariant& v) { return v.toString().trimmed(); }
QString ymd(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QStringLiteral("00000000"); }

// One select of the depreciation query; the two differ in the constant sequence and the
// movement dates they take.
QString selecaoBens(const char* sequencia, const char* condicaoData) {
    return QStringLiteral(
               "SELECT CADBENS.NumeroBem AS NumeroBem, '%1' AS Sequencia, CADITENS.Descricao AS DescricaoItem, "
               "CADBENS.Abreviado AS Abreviado, CADBENS.CodigoItem AS CodigoItem, CADBENS.Modelo AS Modelo, "
               "CADBENS.Marca AS Marca, CADBENS.UnidadeMedida AS UnidadeMedida, CADBENS.DocRef AS DocRef, "
               "CADBENS.NumRef AS NumRef, CADBENS.UnidadeOri AS UnidadeOri, CADBENS.AplicacaoOri AS AplicacaoOri, "
               "CADBENS.UnidadeDest AS UnidadeDest, CADBENS.AplicacaoDest AS AplicacaoDest, "
               "CADBENS.Incorporacao AS Incorporacao, CADBENS.Moeda AS Moeda, CADBENS.Valor AS Valor, "
               "CADBENS.Baixa AS Baixa, CADBENS.PlanoContas AS PlanoContas, CADBENS.ContaContabilI AS ContaContabilI, "
               "CADBENS.ContaContabilD AS ContaContabilD, CADBENS.TipoBem AS TipoBem, CADBENS.Status AS Status, "
               "STATUSBEM.ATIVO AS Situacao, TIPOBEM.DESCRICAO AS DescricaoTipoBem, TIPOBEM.IMOBILIZADO AS Imobilizado, "
               "TIPODEPRECIA.Depreciacao AS Depreciacao, TIPODEPRECIA.Aceleracao AS Aceleracao, "
               "TIPODEPRECIA.Incentivo AS Incentivo, TIPODEPRECIA.VidaUtil AS VidaUtil, "
               "SUM(MOVIMENTOBENS.Valor1) AS Valor1 "
               "FROM CADBENS, CADITENS, STATUSBEM, TIPOBEM, TIPODEPRECIA, MOVIMENTOBENS, TRANSATIVO "
               "WHERE CADBENS.CODIGOEMP = ? "
               "AND CADBENS.CODIGOEMP = CADITENS.CODIGOEMP AND CADBENS.CODIGOITEM = CADITENS.CODIGOITEM "
               "AND CADBENS.CODIGOEMP = STATUSBEM.CODIGOEMP AND CADBENS.STATUS = STATUSBEM.CODIGO "
               "AND CADBENS.CODIGOEMP = MOVIMENTOBENS.CODIGOEMP AND CADBENS.NUMEROBEM = MOVIMENTOBENS.NUMEROBEM "
               "AND MOVIMENTOBENS.CODIGOEMP = TRANSATIVO.CODIGOEMP AND MOVIMENTOBENS.TRANSACAO = TRANSATIVO.CODIGO "
               "AND TRANSATIVO.DEPRECIA = 'S' "
               "AND CADBENS.CODIGOEMP = TIPOBEM.CODIGOEMP AND CADBENS.TIPOBEM = TIPOBEM.CODIGO "
               "AND CADBENS.CODIGOEMP = TIPODEPRECIA.CODIGOEMP AND CADBENS.TIPODEPRECIA = TIPODEPRECIA.CODIGO "
               "AND CADBENS.INCORPORACAO <= ? AND (CADBENS.BAIXA IS NULL OR CADBENS.BAIXA >= ?) "
               "AND %2 "
               "GROUP BY CADBENS.NumeroBem, CADITENS.Descricao, CADBENS.Abreviado, CADBENS.CodigoItem, CADBENS.Modelo, "
               "CADBENS.Marca, CADBENS.UnidadeMedida, CADBENS.DocRef, CADBENS.NumRef, CADBENS.UnidadeOri, "
               "CADBENS.AplicacaoOri, CADBENS.UnidadeDest, CADBENS.AplicacaoDest, CADBENS.Incorporacao, CADBENS.Moeda, "
               "CADBENS.Valor, CADBENS.Baixa, CADBENS.PlanoContas, CADBENS.ContaContabilI, CADBENS.ContaContabilD, "
               "CADBENS.TipoBem, CADBENS.Status, STATUSBEM.ATIVO, TIPOBEM.DESCRICAO, TIPOBEM.IMOBILIZADO, "
               "TIPODEPRECIA.Depreciacao, TIPODEPRECIA.Aceleracao, TIPODEPRECIA.Incentivo, TIPODEPRECIA.VidaUtil")
        .arg(QLatin1String(sequencia), QLatin1String(condicaoData));
}

// A look-up of one value: its error shown in the standard box, and nothing (the caller's
// default) in its place.
QVariant consultaOuPadrao(Database& db, const QString& sql, const QVariantList& params) {
    try {
        return db.scalar(sql, params);
    } catch (const DatabaseError& e) {
        if (e.kind() == DbErrorKind::Lost) throw;  // the run stops, told by its host read
        reportDatabaseError(nullptr, e, kErrorsGoOn);
        return {};
    }
}

// A row written counts once its batch is committed: a batch lost takes it back, listed.
void contaAteCommit(const Database& db, AssetImportResult& r, const QString& rotulo) {
    WriteBatch::countWritten(db, r.gravados,
                             [&r, rotulo](const DatabaseError& e) { r.naoGravadas << docs::falhaGravacao(rotulo, e); });
}

// The view's row of an asset in the credit window's columns.
ativos::LinhaVisaoAtivo linhaDaVisao(const QSqlRecord& q) {
    ativos::LinhaVisaoAtivo l;
    l.codigoEmp = docs::hostText(q, 1);
    l.codigoUnidade = docs::hostText(q, 2);
    l.bcCred = docs::hostText(q, 3);
    l.indentBem = docs::hostText(q, 4);
    l.origem = docs::hostText(q, 5);
    l.indUtil = docs::hostText(q, 6);
    l.dataAdq = dataDoBanco(q.value(7));
    l.indParc = docs::hostText(q, 9);
    l.periodicidade = int(Valor::fromVariant(q.value(10)).raw() / Valor::kEscala);
    l.stribPis = docs::hostText(q, 11);
    l.baseCalcPis = Valor::fromVariant(q.value(12));
    l.aliqPis = Valor::fromVariant(q.value(13));
    l.stribCofins = docs::hostText(q, 14);
    l.baseCalcCofins = Valor::fromVariant(q.value(15));
    l.aliqCofins = Valor::fromVariant(q.value(16));
    l.descricao = docs::hostText(q, 17);
    return l;
}

// The credit window's upper bound goes to the database; its lower bound (acquisition month +
// periodicity - 1 not before the period's month) is the same C++ test on every database.
const QString kVisaoAtivos = QStringLiteral(
    "SELECT Registro, CodigoEmp, CodigoUnidade, BCCred, IndentBem, Origem, IndUtil, DataAdq, "
    "ValorAdq, IndParc, Periodicidade, STribPIS, BaseCalcPIS, AliqPIS, STribCOFINS, BaseCalcCOFINS, "
    "AliqCOFINS, Descricao FROM VIEWQZOuAtd30 WHERE VIEWQZOuAtd30.CodigoEmp = ? "
    "AND VIEWQZOuAtd30.CodigoUnidade = ? AND VIEWQZOuAtd30.DataAdq <= ? ORDER BY 5, 6, 7, 8");

// The account the company's host assets incorporated on each day with each origin use most
// (the most assets, then the lowest account), one row per day and origin: what the operations
// of those days take.
const QString kContasMaisUsadas = QStringLiteral(
    "SELECT Dia, Origem, Conta FROM (SELECT CADBENS.Incorporacao AS Dia, INFOTRIBBEM.Origem AS Origem, "
    "CADBENS.ContaContabilI AS Conta, ROW_NUMBER() OVER (PARTITION BY CADBENS.Incorporacao, INFOTRIBBEM.Origem "
    "ORDER BY COUNT(*) DESC, CADBENS.ContaContabilI) AS Ordem FROM CADBENS, INFOTRIBBEM "
    "WHERE CADBENS.CODIGOEMP = ? AND CADBENS.Incorporacao <= ? AND CADBENS.CODIGOEMP = INFOTRIBBEM.CODIGOEMP "
    "AND CADBENS.NUMEROBEM = INFOTRIBBEM.NUMEROBEM "
    "GROUP BY CADBENS.Incorporacao, INFOTRIBBEM.Origem, CADBENS.ContaContabilI) Contas WHERE Ordem = 1");
QString diaEOrigem(const QDate& dia, const QString& origem) { return dia.toString(Qt::ISODate) + u'|' + origem; }

}  // namespace

AssetImport::AssetImport(Database& db, QString empresa, QString unidade, QDate inicial, QDate final_, QWidget* janela)
    : m_db(db), m_empresa(std::move(empresa)), m_unidade(padTexto(unidade, 8)), m_inicial(inicial), m_final(final_),
      m_janela(janela) {}

AssetImportResult AssetImport::atualizaBens() {
    AssetImportResult r;
    // Sequence 1: depreciation posted before the period's first day (accumulated); sequence 2:
    // posted within the period.
    const QString sql = selecaoBens("1", "MOVIMENTOBENS.DATAMOV < ?") + QStringLiteral(" UNION ALL ") +
                        selecaoBens("2", "MOVIMENTOBENS.DATAMOV >= ? AND MOVIMENTOBENS.DATAMOV <= ?") +
                        QStringLiteral(" ORDER BY 1, 2");
    // An asset's value in reais and the date of its first depreciation, read from its movements.
    struct Movimentos {
        Valor real;
        QVariant primeira;
    };
    struct Bem {
        QSqlRecord linha;
        Valor acumulada, periodo;
        std::optional<Movimentos> lidos = {};
    };
    const QString ano = QString::number(m_final.year());
    ImportacaoDocumentos gravacao(m_janela);
    // Writes an asset; a record held by another station ends the run (r.interrompida).
    const QString saldo = QStringLiteral(
        "SELECT SUM(VALOR1) AS SALDO1 FROM MOVIMENTOBENS, TRANSATIVO "
        "WHERE MOVIMENTOBENS.CODIGOEMP = ? AND MOVIMENTOBENS.NUMEROBEM = ? "
        "AND MOVIMENTOBENS.DATAMOV <= ? AND MOVIMENTOBENS.CODIGOEMP = TRANSATIVO.CODIGOEMP "
        "AND MOVIMENTOBENS.TRANSACAO = TRANSATIVO.CODIGO AND TRANSATIVO.DEPRECIA <> 'S'");
    const QString depreciacao = QStringLiteral(
        "SELECT MIN(DATAMOV) AS DATAMOVDEP FROM MOVIMENTOBENS, TRANSATIVO "
        "WHERE MOVIMENTOBENS.CODIGOEMP = ? AND MOVIMENTOBENS.NUMEROBEM = ? "
        "AND MOVIMENTOBENS.CODIGOEMP = TRANSATIVO.CODIGOEMP "
        "AND MOVIMENTOBENS.TRANSACAO = TRANSATIVO.CODIGO AND TRANSATIVO.DEPRECIA = 'S'");
    // The incorporation month's last day (invalid without an incorporation date).
    const auto fimDoMes = [](const QDate& d) {
        return d.isValid() ? QDate(d.year(), d.month(), UltimoDiaMes(d)) : QDate();
    };
    const auto grava = [&](const Bem& b) {
        const QSqlRecord& l = b.linha;
        const QString numero = l.value(0).toString();
        const QDate incorporacao = dataDoBanco(l.value(QStringLiteral("Incorporacao")));
        // Value in reais: the asset's other-than-depreciation movements to its incorporation
        // month's end. Each look-up falls back on its own default when it fails, so a failing
        // value leaves the first depreciation date found.
        Valor real;
        QVariant primeiraLida;
        const QDate fimMes = fimDoMes(incorporacao);
        std::optional<QSqlRecord> ambos;
        if (b.lidos) {
            real = b.lidos->real;
            primeiraLida = b.lidos->primeira;
        } else if (fimMes.isValid()) {
            // Both values in one round trip; when that read fails, each is read alone below.
            try {
                ambos = m_db.first(QStringLiteral("SELECT (") + saldo + QStringLiteral("), (") + depreciacao +
                                       QLatin1Char(')'),
                                   {m_empresa, numero, fimMes, m_empresa, numero});
            } catch (const DatabaseError& e) {
                if (e.kind() == DbErrorKind::Lost) throw;  // the run stops, told by its host read
            }
        }
        if (ambos) {
            real = Valor::fromVariant(ambos->value(0));
            primeiraLida = ambos->value(1);
        } else if (!b.lidos) {
            if (fimMes.isValid()) real = Valor::fromVariant(consultaOuPadrao(m_db, saldo, {m_empresa, numero, fimMes}));
            primeiraLida = consultaOuPadrao(m_db, depreciacao, {m_empresa, numero});
        }
        const QString primeira = ymd(dataDoBanco(primeiraLida));
        const QString identifica = aparado(l.value(QStringLiteral("Abreviado"))) + QLatin1Char('-') +
                                   aparado(l.value(QStringLiteral("Modelo"))) + QLatin1Char('-') +
                                   aparado(l.value(QStringLiteral("Marca"))) + QLatin1Char('-') +
                                   aparado(l.value(QStringLiteral("UnidadeMedida")));
        const QDate baixa = dataDoBanco(l.value(QStringLiteral("Baixa")));
        const QVariantList chave{m_empresa, ano, padTexto(numero, 20)};
        const QVariantList valores{
            QStringLiteral("1"),
            QString(20, QLatin1Char(' ')),
            padTexto(identifica, 45),
            padTexto(l.value(QStringLiteral("ContaContabilI")).toString(), 28),
            padTexto(l.value(QStringLiteral("ContaContabilD")).toString(), 28),
            ymd(incorporacao),
            padTexto(aparado(l.value(QStringLiteral("DocRef"))), 3),
            QString(5, QLatin1Char(' ')),
            padTexto(aparado(l.value(QStringLiteral("NumRef"))), 12),
            Valor::fromVariant(l.value(QStringLiteral("Valor"))).toPlain(2),
            real.toPlain(2),
            padTexto(numero, 12),
            primeira,
            Valor::fromVariant(l.value(QStringLiteral("Depreciacao"))).toPlain(2),
            b.acumulada.toPlain(2),
            b.periodo.toPlain(2),
            // An asset written off within or after the period keeps its write-off date.
            ymd(baixa)};
        const QString rotulo = QStringLiteral("Bem ") + numero.trimmed();
        gravacao.gravaAdiante(
            [this, chave, valores] {
                AssetGateway::assets().replace(m_db, chave, [&] { AssetGateway::assets().insert(m_db, chave, valores); });
            },
            [this, &r, rotulo] { contaAteCommit(m_db, r, rotulo); },
            [&r, rotulo](const DatabaseError& e) { r.naoGravadas << docs::falhaGravacao(rotulo, e); });
        if (gravacao.interrompida()) r.interrompida = true;
    };
    // The rows come one at a time, an asset's sequence-2 row right after its sequence-1 row: an
    // asset is written once the next asset's first row shows it complete. After a stop the
    // rest is only counted.
    // On a server the movements of the assets written together are read in one round trip;
    // when that read fails, each asset reads its own as grava does.
    std::vector<Bem> lote;
    const auto leLote = [&] {
        QString valores;
        QVariantList params{m_empresa, m_empresa};
        for (const Bem& b : lote) {
            valores += (valores.isEmpty() ? QStringLiteral("(?, CAST(? AS DATE))") : QStringLiteral(", (?, CAST(? AS DATE))"));
            const QDate fim = fimDoMes(dataDoBanco(b.linha.value(QStringLiteral("Incorporacao"))));
            params << b.linha.value(0).toString() << (fim.isValid() ? QVariant(fim) : QVariant());
        }
        QString porBem = saldo;
        porBem.replace(QStringLiteral("NUMEROBEM = ? AND MOVIMENTOBENS.DATAMOV <= ?"),
                       QStringLiteral("NUMEROBEM = V.N AND MOVIMENTOBENS.DATAMOV <= V.F"));
        QString primeiraPorBem = depreciacao;
        primeiraPorBem.replace(QStringLiteral("NUMEROBEM = ?"), QStringLiteral("NUMEROBEM = V.N"));
        QHash<QString, Movimentos> lidos;
        try {
            forEachRow(m_db,
                       QStringLiteral("SELECT V.N, (") + porBem + QStringLiteral("), (") + primeiraPorBem +
                           QStringLiteral(") FROM (VALUES ") + valores + QStringLiteral(") AS V(N, F)"),
                       params, [&](const QSqlQuery& q) {
                           lidos.insert(q.value(0).toString(), {Valor::fromVariant(q.value(1)), q.value(2)});
                       });
        } catch (const DatabaseError& e) {
            if (e.kind() == DbErrorKind::Lost) throw;
            return;
        }
        for (Bem& b : lote)
            if (const auto it = lidos.constFind(b.linha.value(0).toString()); it != lidos.constEnd()) b.lidos = *it;
    };
    const auto despeja = [&] {
        if (lote.empty()) return;
        leLote();
        for (const Bem& b : lote)
            if (!r.interrompida) grava(b);
        lote.clear();
    };
    const auto toma = [&](const Bem& b) {
        if (m_db.backend() != Backend::PostgreSQL) {
            grava(b);
            return;
        }
        lote.push_back(b);
        if (int(lote.size()) >= ImportacaoDocumentos::kPorUnidade) despeja();
    };
    std::optional<Bem> pendente;
    bool perdida = false;
    forEachHostRow(m_db, sql,
                   {m_empresa, m_final, m_inicial, m_inicial, m_empresa, m_final, m_inicial, m_inicial, m_final},
                   [&](const QSqlRecord& rec) {
                       const QString numero = rec.value(0).toString();
                       const bool seq1 = rec.value(1).toString() == QLatin1String("1");
                       const Valor soma = Valor::fromVariant(rec.value(QStringLiteral("Valor1")));
                       const Valor absoluto = soma < Valor() ? -soma : soma;
                       if (!seq1 && pendente && pendente->linha.value(0).toString() == numero) {
                           pendente->periodo = absoluto;
                           return true;
                       }
                       if (pendente && !r.interrompida) toma(*pendente);
                       ++r.lidos;
                       pendente = Bem{rec, {}, {}};
                       (seq1 ? pendente->acumulada : pendente->periodo) = absoluto;
                       return true;
                   },
                   &perdida, [&] {
                       // The last asset inside the run, with those gathered before it.
                       if (pendente && !r.interrompida) toma(*pendente);
                       despeja();
                       gravacao.conclui();
                       if (gravacao.interrompida()) r.interrompida = true;
                   });
    if (perdida) r.interrompida = true;
    docs::avisaFalhas(m_janela, QStringLiteral("%1 Bem(ns) não foram gravados; os bens já cadastrados foram mantidos."),
                      r.naoGravadas);
    return r;
}

QVector<ativos::LinhaVisaoAtivo> AssetImport::linhasDaVisao() const {
    QVector<ativos::LinhaVisaoAtivo> linhas;
    QSqlQuery q = m_db.select(kVisaoAtivos, {m_empresa, m_unidade, m_final});
    while (q.next()) {
        const ativos::LinhaVisaoAtivo l = linhaDaVisao(q.record());
        if (ativos::dentroDaJanelaDeCredito(l.dataAdq, l.periodicidade, m_inicial)) linhas.push_back(l);
    }
    return linhas;
}

AssetImportResult AssetImport::importaOperacoes() {
    AssetImportResult r;
    AssetOperationGateway gateway(m_db);
    ImportacaoDocumentos gravacao(m_janela);
    // Read at the first row, inside the run (a lost connection is told there), each once: the
    // account the assets of each day and origin use most, bounded by the asset register; and
    // the operations of the month that have processes, the others written over without a
    // delete of processes they do not have. When a read fails the operations take no account
    // (as when the host gives none), or each deletes its processes. A process another station
    // adds meanwhile stays with the operation written over, as if added after the run.
    const QString primeiroDia = QDate(m_inicial.year(), m_inicial.month(), 1).toString(QStringLiteral("yyyyMMdd"));
    const QString ultimoDia = QDate(m_inicial.year(), m_inicial.month(), UltimoDiaMes(m_inicial))
                                  .toString(QStringLiteral("yyyyMMdd"));
    QHash<QString, QString> contas;
    std::optional<QSet<QString>> comProcessos;
    bool lidos = false;
    const auto leUmaVez = [&] {
        if (std::exchange(lidos, true)) return;
        const auto seguindo = [](const std::function<void()>& leitura) {
            try {
                leitura();
            } catch (const DatabaseError& e) {
                if (e.kind() == DbErrorKind::Lost) throw;  // the run stops, told by its host read
            }
        };
        seguindo([&] {
            forEachRow(m_db, kContasMaisUsadas, {m_empresa, m_final}, [&](const QSqlQuery& q) {
                contas.insert(diaEOrigem(dataDoBanco(q.value(0)), q.value(1).toString()), q.value(2).toString());
            });
        });
        seguindo([&] { comProcessos = gateway.keysWithProcesses(m_empresa, m_unidade, primeiroDia, ultimoDia); });
    };
    const auto temProcessos = [&](const AssetOperationKey& k) {
        return !comProcessos || k.dataOper < primeiroDia || k.dataOper > ultimoDia || comProcessos->contains(k.text());
    };
    const auto toma = [&](const QSqlRecord& linha) {
        const ativos::LinhaVisaoAtivo l = linhaDaVisao(linha);
        if (!ativos::dentroDaJanelaDeCredito(l.dataAdq, l.periodicidade, m_inicial)) return true;
        ++r.lidos;
        leUmaVez();
        AssetOperation op = ativos::operacaoImportada(l, m_inicial, m_final);
        // Without an account the operation is still written, as the host gives none.
        op.codigoConta = padTexto(contas.value(diaEOrigem(l.dataAdq, l.origem)), 28);
        const bool processos = temProcessos(op.key);
        // The stored operation and its processes go with the write, in one transaction.
        const QString rotulo = QStringLiteral("Bem %1 adquirido em %2")
                                   .arg(l.indentBem.trimmed(), l.dataAdq.toString(QStringLiteral("dd/MM/yyyy")));
        gravacao.gravaAdiante([&gateway, op, processos] { gateway.replace(op, processos); },
                              [this, &r, rotulo] { contaAteCommit(m_db, r, rotulo); },
                              [&r, rotulo](const DatabaseError& e) { r.naoGravadas << docs::falhaGravacao(rotulo, e); });
        if (gravacao.interrompida()) {
            r.interrompida = true;
            return false;
        }
        return true;
    };
    bool perdida = false;
    forEachHostRow(m_db, kVisaoAtivos, {m_empresa, m_unidade, m_final}, toma, &perdida, [&] {
        // The operations gathered, inside the run.
        gravacao.conclui();
        if (gravacao.interrompida()) r.interrompida = true;
    });
    if (perdida) r.interrompida = true;
    docs::avisaFalhas(m_janela,
                      QStringLiteral("%1 Operação(ões) não foram gravadas; as operações já cadastradas foram mantidas."),
                      r.naoGravadas);
    return r;
}

}  // namespace vexqz
