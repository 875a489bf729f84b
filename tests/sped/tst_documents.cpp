// The energy, transport and communication documents on their tables: the three imports on the
// demo month's host rows and a small fixture, the delete of a document with every row under
// it, the batch-delete selection and windows, the tax windows of the three kinds, and a
// communication document typed in its window reaching the file; the document window's detail
// grids (unsaved header edits kept), its number as typed, the process window's stored origin,
// the import and batch-delete date labels and the unit proposed on the focus.
// VEXQZ_BOTH_BACKENDS
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "common/Session.h"
#include "frame/document/DocumentProtocol.h"
#include "platform/Database.h"
#include "platform/Keys.h"
#include "platform/DialogService.h"
#include "sped/generator/ConfereArquivoSped.h"
#include "sped/generator/GeradorSped.h"
#include "sped/registers/documents/DocumentoPisCofins.h"
#include "sped/registers/documents/ExclusaoLoteDocumentos.h"
#include "sped/registers/documents/ImportacaoDocumentosPisCofins.h"
#include "sped/registers/documents/JanelaExclusaoDocumentos.h"
#include "sped/registers/documents/JanelaImpostoDocumento.h"
#include "sped/registers/communication/frmMovQZSNfCm.h"
#include "sped/registers/documents/JanelaImportacaoDocumentos.h"
#include "sped/registers/documents/JanelaProcessoDocumento.h"
#include "sped/registers/energy/frmMovQZSNfEn.h"
#include "sped/registers/transport/frmMovQZSNfCh.h"
#include "platform/FlexGrid.h"
#include "platform/MaskedEdit.h"
#include "support/ParametrosDemo.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_documents {
using namespace vexqz;
using namespace vexqz::docs;

namespace {
const QString U = QStringLiteral("0001    ");

int conta(const QString& tabela, const QString& condicao = QStringLiteral("1 = 1"), const QVariantList& p = {}) {
    return gBancoDados().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(tabela, condicao), p).toInt();
}
QString valor(const QString& sql, const QVariantList& p) {
    const QVariant v = gBancoDados().scalar(sql, p);
    return v.isValid() ? Valor::fromVariant(v).toPlain(2) : QStringLiteral("<none>");
}
// Every row of a kind's four tables, for comparing two states.
QStringList registro(const Modulo& m) {
    QStringList out;
    for (const QString& t : QStringList{m.cabecalho->config().table} + m.tabelasDetalhe()) {
        QSqlQuery q = gBancoDados().select(QStringLiteral("SELECT * FROM %1").arg(t));
        while (q.next()) {
            QStringList r{t};
            for (int i = 0; i < q.record().count(); ++i) r << q.value(i).toString().trimmed();
            out << r.join(QLatin1Char('|'));
        }
    }
    out.sort();
    return out;
}
ParametrosImportacao novembro() {
    ParametrosImportacao p;
    p.unidade = U;
    p.dataInicial = QStringLiteral("20261101");
    p.dataFinal = QStringLiteral("20261130");
    p.bcCred = QStringLiteral("04");
    return p;
}
void executa(const QString& sql, const QVariantList& p = {}) { gBancoDados().execute(sql, p); }
// The document window of a kind: 0 energy, 1 transport, 2 communication.
std::unique_ptr<RegisterWindow> janelaDocumento(int kind) {
    if (kind == 0) return std::make_unique<frmMovQZSNfEn>();
    if (kind == 1) return std::make_unique<frmMovQZSNfCh>();
    return std::make_unique<frmMovQZSNfCm>();
}
// A host receipt with its lines: (fiscal code, material, CST PIS, PIS, CST Cofins, Cofins).
struct Linha {
    QString fiscal;
    double material;
    QString cstPis;
    double pis;
    QString cstCofins;
    double cofins;
};
void recibo(const QString& nrm, const QString& tipoNf, const QString& fornecedor, const QString& numero,
            const QList<Linha>& linhas) {
    executa(QStringLiteral("INSERT INTO ADMANRMC (ANRMC_EMPRESA, ANRMC_UNIDADE, ANRMC_NUM_NRM, ANRMC_TIPO_NF, "
                           "ANRMC_DATA_CHE, ANRMC_DATA_EMISSAO, ANRMC_TIPO, ANRMC_FORNECEDOR, ANRMC_NUM_NF, ANRMC_SERIE_NF, "
                           "ANRMC_VALOR_NF, ANRMC_VALOR_ITENS, ANRMC_VALOR_DESP1, ANRMC_VALOR_DESP2, ANRMC_VALOR_DESP3, "
                           "ANRMC_NAT_OPER) VALUES ('01', ?, ?, ?, '20261121', '20261120', 'F', ?, ?, '2', 100, 100, 0, 0, 0, "
                           "'1.253')"),
            {U, nrm, tipoNf, fornecedor, numero});
    int n = 0;
    for (const Linha& l : linhas)
        executa(QStringLiteral("INSERT INTO ADMANRMI (ANRMI_EMPRESA, ANRMI_UNIDADE, ANRMI_NUM_NRM, ANRMI_LINHA_NRM, "
                               "ANRMI_COD_FISCAL, ANRMI_VLR_MATERIAL, ANRMI_VALOR_DESC, ANRMI_BASE_ICM, ANRMI_VALOR_ICM, "
                               "ANRMI_CRED_ICM, ANRMI_CST_PIS, ANRMI_BASE_PIS, ANRMI_PERC_PIS, ANRMI_VALOR_PIS, "
                               "ANRMI_CRED_PIS, ANRMI_CST_COFINS, ANRMI_BASE_COFINS, ANRMI_PERC_COFINS, ANRMI_VALOR_COFINS, "
                               "ANRMI_CRED_COFINS) VALUES ('01', ?, ?, ?, ?, ?, 0, 0, 0, 0, ?, ?, 1.65, ?, ?, ?, ?, 7.6, ?, ?)"),
                {U, nrm, QStringLiteral("%1").arg(++n, 3, 10, QLatin1Char('0')), l.fiscal, l.material, l.cstPis, l.material,
                 l.pis, l.pis, l.cstCofins, l.material, l.cofins, l.cofins});
}
const Modulo& modulo(int kind) { return kind == 0 ? energia() : kind == 1 ? transporte() : comunicacao(); }
JanelaDocumento* janela(int kind) {
    if (kind == 0) return new frmMovQZSNfEn;
    if (kind == 1) return new frmMovQZSNfCh;
    return new frmMovQZSNfCm;
}
// The first stored document of a kind (a third party's), as its key values in key order.
QSqlRecord primeiroDocumento(const Modulo& m) {
    QSqlQuery q = gBancoDados().select(QStringLiteral("SELECT * FROM %1%2 ORDER BY MODELONOTA, NUMERO")
                                           .arg(m.cabecalho->config().table,
                                                m.tipoNota ? QStringLiteral(" WHERE TIPONOTA = 'E'") : QString()));
    return q.next() ? q.record() : QSqlRecord();
}
QVariantList chaveDe(const Modulo& m, const QSqlRecord& r) {
    QVariantList chave;
    for (const auto& c : m.cabecalho->config().key) chave << r.value(c.name);
    return chave;
}
// The document on screen as Enter in its series shows it.
void mostraDocumento(JanelaDocumento& w, const QSqlRecord& r) {
    w.setValor(QStringLiteral("txtUnidade"), r.value(QStringLiteral("CODIGOUNIDADE")).toString());
    w.setValor(QStringLiteral("txtCodParticipante"), r.value(QStringLiteral("CODPARTICIPANTE")).toString());
    w.setValor(QStringLiteral("txtTipoDocumento"), r.value(QStringLiteral("MODELONOTA")).toString());
    w.setValor(QStringLiteral("txtNumeroNota"), r.value(QStringLiteral("NUMERO")).toString());
    for (const char* n : {"txtUnidade", "txtCodParticipante", "txtTipoDocumento", "txtNumeroNota"})
        w.enter(QString::fromLatin1(n));
    w.setValor(QStringLiteral("txtSerie"), r.value(QStringLiteral("SERIE")).toString());
    w.validaChave();
}
}  // namespace

class TstDocuments : public QObject {
    Q_OBJECT
    test::TestDb m_db;
    ScriptedDialogService* m_dialogs = nullptr;

    // The demo company's file of November 2026 (detailed, criterion 9) in a layout.
    QByteArray arquivoDoMes(const LayoutSped& leiaute) {
        QTemporaryDir dir;
        ParametrosSped p = test::parametrosNovembroDemo(m_db.settings().dialect);
        const QString caminho = dir.filePath(QStringLiteral("efd.txt"));
        GeradorSped(p, leiaute).gera(caminho);
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void init() {
        VEXQZ_OPEN_TEST_DB(m_db, true);
        gSessao().gCodigoEmp = QStringLiteral("01");
        gSessao().gDialetoSQL = m_db.settings().dialect;
        m_dialogs = new ScriptedDialogService;
        DialogService::install(m_dialogs);
    }
    void cleanup() { DialogService::install(nullptr); }

    // The receipts of the month: one row per tax situation of the lines, the series padded,
    // the typed credit base, the processes of a replaced document gone; twice gives the same.
    void energyImport() {
        // Two lines of the energy bill under two tax situations, one with a blank situation.
        executa(QStringLiteral("UPDATE ADMANRMI SET ANRMI_VLR_MATERIAL = 1000, ANRMI_VALOR_PIS = 16.50, ANRMI_VALOR_COFINS = 76 "
                               "WHERE ANRMI_NUM_NRM = 'EN26110001'"));
        executa(QStringLiteral("INSERT INTO ADMANRMI (ANRMI_EMPRESA, ANRMI_UNIDADE, ANRMI_NUM_NRM, ANRMI_LINHA_NRM, "
                               "ANRMI_VLR_MATERIAL, ANRMI_CST_PIS, ANRMI_BASE_PIS, ANRMI_PERC_PIS, ANRMI_VALOR_PIS, "
                               "ANRMI_CST_COFINS, ANRMI_BASE_COFINS, ANRMI_PERC_COFINS, ANRMI_VALOR_COFINS, ANRMI_VALOR_ICM) "
                               "VALUES ('01', ?, 'EN26110001', '002', 250, ' ', 0, 0, 0, ' ', 0, 0, 0, 0)"),
                {U});
        const auto r = importaEnergia(novembro());
        QVERIFY2(r.documentos == 2 && r.semParticipante.isEmpty(), qPrintable(m_dialogs->messages().join('\n')));
        const QString doc = QStringLiteral("CODIGOEMP = '01' AND MODELONOTA = '06' AND NUMERO = '000458921' AND SERIE = '1   '");
        QCOMPARE(conta("QZSFisNFEnPr", doc), 0);
        QCOMPARE(conta("QZSFisNFEnDp", doc), 2);
        QCOMPARE(valor("SELECT VALORTOTALMERC FROM QZSFisNFEnDp WHERE " + doc + " AND STRIBPIS = '00'", {}),
                 QStringLiteral("250.00"));
        QCOMPARE(valor("SELECT VALORPIS FROM QZSFisNFEnDp WHERE " + doc + " AND STRIBPIS = '50' AND BCCRED = '04'", {}),
                 QStringLiteral("16.50"));
        QCOMPARE(valor("SELECT VALORTOTPIS FROM QZSFisNFEnM WHERE " + doc, {}), QStringLiteral("16.50"));
        // The water bill had no series: four blanks, a key the register can find.
        QCOMPARE(conta("QZSFisNFEnM", QStringLiteral("MODELONOTA = '29' AND SERIE = '    '")), 1);
        const QStringList antes = registro(energia());
        importaEnergia(novembro());
        QCOMPARE(registro(energia()), antes);
    }

    // The demo month's file carries the energy and transport documents with their rows, and
    // passes the structural check.
    void demoFile() {
        const QByteArray bytes = arquivoDoMes(LayoutSped::ate202503());
        QVERIFY(!bytes.isEmpty());
        for (const char* r : {"\n|C500|", "\n|C501|50|1250", "\n|C505|", "\n|C509|50012345620264036100|1|",
                              "\n|D100|0|1|T00001|57|", "\n|D101|0|850", "\n|D105|", "\n|D111|"})
            QVERIFY2(bytes.contains(r), r);
        const QStringList faltas = ConfereArquivoSped(bytes, LayoutSped::ate202503());
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char('\n'))));
    }

    // Rows left under a document's key (details whose header was deleted alone) are replaced
    // with it, as every stored document is.
    void energyImportOverRowsLeftUnderItsKey() {
        importaEnergia(novembro());
        const QStringList antes = registro(energia());
        executa(QStringLiteral("DELETE FROM QZSFisNFEnM WHERE MODELONOTA = '06' AND NUMERO = '000458921'"));
        const auto r = importaEnergia(novembro());
        QVERIFY2(r.naoGravados.isEmpty() && !r.interrompida, qPrintable(r.naoGravados.join('\n')));
        QCOMPARE(r.documentos, 2);
        QCOMPARE(registro(energia()), antes);
    }

    void energyImportLeavesGoodsNotes() {
        executa(QStringLiteral("INSERT INTO QZSFisNFPrM (CODIGOEMP, CODIGOUNIDADE, TIPONOTA, MODELONOTA, CODPARTICIPANTE, "
                               "NUMERO, SERIE) VALUES ('01', ?, 'E', '29', 'F00003        ', '000078812', '   ')"),
                {U});
        executa(QStringLiteral("DELETE FROM QZSFisNFEnM WHERE MODELONOTA = '29'"));
        const auto r = importaEnergia(novembro());
        QCOMPARE(r.documentos, 1);
        QCOMPARE(r.ignorados, 1);
        QCOMPARE(conta("QZSFisNFEnM", QStringLiteral("MODELONOTA = '29'")), 0);
    }

    // Freight entries of both issuers; a receipt whose lines differ in recovery flags is one
    // document with a PIS/Pasep row of the lines recovering PIS/Pasep and a Cofins row of those
    // recovering Cofins; a receipt with a freight entry comes from the entry only.
    void transportImport() {
        executa(QStringLiteral("INSERT INTO GRLACOFI (ACOFI_EMPRESA, ACOFI_UNIDADE, ACOFI_CODIGO, ACOFI_RECU_PIS, "
                               "ACOFI_RECU_COFINS) VALUES ('01', ?, 'SOPIS', 'S', 'N'), ('01', ?, 'SOCOF', 'N', 'S')"),
                {U, U});
        recibo(QStringLiteral("CT26110009"), QStringLiteral("CTE01"), QStringLiteral("00001"), QStringLiteral("777"),
               {{"SOPIS", 100, "50", 1.65, "50", 7.60}, {"SOCOF", 40, "56", 0.66, "53", 3.04}});
        recibo(QStringLiteral("CT26110010"), QStringLiteral("CTE01"), QStringLiteral("00001"), QStringLiteral("778"),
               {{"SOPIS", 10, "50", 0.17, "50", 0.76}});
        executa(QStringLiteral("UPDATE ADMANRFE SET ANRFE_NUM_NRM = 'CT26110010' WHERE ANRFE_NUM_NF = '3321'"));
        const auto r = importaTransporte(novembro());
        QVERIFY2(r.documentos == 3 && !r.interrompida, qPrintable(m_dialogs->messages().join('\n')));
        const QString k = QStringLiteral("TIPONOTA = 'E' AND CODPARTICIPANTE = 'F00001        ' AND NUMERO = '000000777'");
        QCOMPARE(conta("QZSFisNFChM", k), 1);
        QCOMPARE(valor("SELECT VALORTOTAL FROM QZSFisNFChM WHERE " + k, {}), QStringLiteral("140.00"));
        QCOMPARE(valor("SELECT VALORTOTALMERC FROM QZSFisNFChDp WHERE " + k + " AND STRIBPIS = '50' AND INDNATFRETE = '2'", {}),
                 QStringLiteral("100.00"));
        QCOMPARE(valor("SELECT VALORCOFINS FROM QZSFisNFChDc WHERE " + k + " AND STRIBCOFINS = '53' AND BCCRED = '03'", {}),
                 QStringLiteral("3.04"));
        QCOMPARE(conta("QZSFisNFChM", QStringLiteral("NUMERO = '000000778'")), 0);
        // The own CT-e: type "S", freight "0", nature "0", credit base "07".
        QCOMPARE(conta("QZSFisNFChDp", QStringLiteral("TIPONOTA = 'S' AND INDNATFRETE = '0' AND BCCRED = '07'")), 1);
        const QStringList antes = registro(transporte());
        importaTransporte(novembro());
        QCOMPARE(registro(transporte()), antes);
    }

    // Telecom receipts: credit base 13; a partner that cannot be created leaves its documents
    // unwritten and named.
    void communicationImport() {
        recibo(QStringLiteral("TL26110099"), QStringLiteral("TEL01"), QStringLiteral("99999"), QStringLiteral("123"),
               {{"130301", 50, "50", 0.83, "50", 3.80}});
        const auto r = importaComunicacao(novembro());
        QCOMPARE(r.documentos, 1);
        QCOMPARE(r.semParticipante.size(), 1);
        QVERIFY(r.semParticipante.first().contains(QStringLiteral("F99999")));
        QCOMPARE(conta("QZSFisNFCmM", QStringLiteral("CODPARTICIPANTE = 'F99999        '")), 0);
        QCOMPARE(conta("QZSFisNFCmDc", QStringLiteral("CODPARTICIPANTE = 'F00004        ' AND BCCRED = '13' AND "
                                                      "STRIBCOFINS = '50' AND TIPONOTA = 'E'")),
                 1);
        QCOMPARE(conta("QZSCadastroPJPF", QStringLiteral("CODPARTICIPANTE = 'F00004        '")), 1);
    }

    // A document goes with every row under it, its processes too when it has no tax rows.
    void deleteTakesEveryRow_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("semImpostos");
        for (int k = 0; k < 3; ++k)
            for (bool s : {false, true}) QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(k).arg(s))) << k << s;
    }
    void deleteTakesEveryRow() {
        QFETCH(int, kind);
        QFETCH(bool, semImpostos);
        const Modulo& m = kind == 0 ? energia() : kind == 1 ? transporte() : comunicacao();
        QSqlQuery q = gBancoDados().select(QStringLiteral("SELECT * FROM %1").arg(m.cabecalho->config().table));
        QVERIFY(q.next());
        QVariantList chave;
        for (const auto& c : m.cabecalho->config().key) chave << q.value(c.name);
        const QString cond = m.condicaoDocumento();
        if (semImpostos)
            for (const DocumentTable* t : {m.pis.tabela, m.cofins.tabela})
                executa(QStringLiteral("DELETE FROM %1 WHERE ").arg(t->config().table) + cond, chave);
        m.processos->insert(gBancoDados(), QVariantList(chave) << QStringLiteral("PROC-X"), {QStringLiteral("9")});
        QCOMPARE(contaImpostos(gBancoDados(), m, chave), semImpostos ? 0 : 2);
        QCOMPARE(excluiDocumento(gBancoDados(), m, chave), 1);
        for (const QString& t : QStringList{m.cabecalho->config().table} + m.tabelasDetalhe()) QCOMPARE(conta(t, cond, chave), 0);
        QCOMPARE(excluiDocumento(gBancoDados(), m, chave), 0);
    }

    void batchSelection_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("ajuste");
        QTest::addColumn<int>("selecionados");
        QTest::newRow("energy: the month by entry") << 0 << "" << 2;
        QTest::newRow("energy: by emission, from the 6th") << 0 << "emissao 20261106" << 1;
        QTest::newRow("energy: model 29 only") << 0 << "modelo 29" << 1;
        QTest::newRow("energy: cancelled ones") << 0 << "cancelados" << 0;
        QTest::newRow("energy: unknown situation never") << 0 << "situacao XX" << 1;
        QTest::newRow("energy: number range") << 0 << "numero 78812" << 1;
        QTest::newRow("transport: both issuers") << 1 << "" << 2;
        QTest::newRow("transport: own only") << 1 << "propria" << 1;
        QTest::newRow("transport: participant range") << 1 << "participante T" << 1;
        QTest::newRow("communication: the month") << 2 << "" << 1;
        // Every communication document is a third party's: both dates ticked, both in the period.
        QTest::newRow("communication: issued before the period") << 2 << "emitidoAntes" << 0;
        QTest::newRow("communication: issued before, by entry only") << 2 << "emitidoAntes entrada" << 1;
        QTest::newRow("communication: own type never") << 2 << "tipoS" << 0;
    }
    void batchSelection() {
        QFETCH(int, kind);
        QFETCH(QString, ajuste);
        QFETCH(int, selecionados);
        const Modulo& m = kind == 0 ? energia() : kind == 1 ? transporte() : comunicacao();
        FiltroExclusao f;
        f.empresa = QStringLiteral("01");
        f.unidade = QStringLiteral("0001");
        f.porEmissao = m.tipoNota;
        f.dataInicial = QStringLiteral("20261101");
        f.dataFinal = QStringLiteral("20261130");
        const QStringList a = ajuste.split(QLatin1Char(' '));
        if (a[0] == QLatin1String("emissao")) {
            f.porEmissao = true;
            f.porEntrada = false;
            f.dataInicial = a[1];
        } else if (a[0] == QLatin1String("modelo")) {
            f.modeloInicial = f.modeloFinal = a[1];
        } else if (a[0] == QLatin1String("cancelados")) {
            f.cancelados = true;
        } else if (a[0] == QLatin1String("situacao")) {
            executa(QStringLiteral("UPDATE QZSFisNFEnM SET STATUS = 'XX' WHERE MODELONOTA = '06'"));
        } else if (a[0] == QLatin1String("numero")) {
            f.numeroInicial = f.numeroFinal = a[1];
        } else if (a[0] == QLatin1String("propria")) {
            f.terceiro = false;
        } else if (a[0] == QLatin1String("participante")) {
            f.participanteInicial = QStringLiteral("T");
        } else if (a[0] == QLatin1String("emitidoAntes")) {
            executa(QStringLiteral("UPDATE QZSFisNFCmM SET DATAEMISSAO = '20261031' WHERE NUMERO = '000012345'"));
            if (a.value(1) == QLatin1String("entrada")) f.porEmissao = false;
        } else if (a[0] == QLatin1String("tipoS")) {
            executa(QStringLiteral("UPDATE QZSFisNFCmM SET TIPONOTA = 'S' WHERE NUMERO = '000012345'"));
        }
        QVERIFY(verificaFaixas(f).mensagem.isEmpty());
        const ExclusaoLote e = exclusaoLote(m, f);
        QCOMPARE(conta(m.cabecalho->config().table, e.where, e.params), selecionados);
    }

    // The batch-delete windows: transport ticks and locks both issuer boxes while both dates are
    // ticked; communication has no issuer to choose; "&Limpar" unticks "Doc. Cancelados".
    void batchWindows_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("transport") << 1;
        QTest::newRow("communication") << 2;
    }
    void batchWindows() {
        QFETCH(int, kind);
        const Modulo& m = kind == 1 ? transporte() : comunicacao();
        std::unique_ptr<JanelaExclusaoDocumentos> w(
            JanelaExclusaoDocumentos::dosDocumentos(m, QStringLiteral("exl"), QStringLiteral("documentos")));
        QCOMPARE(w->chkNFEntrada != nullptr, kind == 1);
        QVERIFY(w->chkEmissao->isChecked() && w->chkEntrada->isChecked());
        if (w->chkNFEntrada) {
            w->chkNFEntrada->setChecked(false);
            w->chkEmissao->setChecked(false);
            QVERIFY(w->validaTipoData());
            QVERIFY(w->chkNFSaida->isEnabled());
            w->chkEmissao->setChecked(true);
            QVERIFY(w->validaTipoData());
            QVERIFY(w->chkNFEntrada->isChecked() && !w->chkNFEntrada->isEnabled() && !w->chkNFSaida->isEnabled());
        }
        w->chkCancelado->setChecked(true);
        w->limpa();
        QVERIFY(!w->chkCancelado->isChecked());
        QCOMPARE(w->lblData->text(), QStringLiteral("Data"));
    }

    // A communication document typed in its window is a third party's (no issuer to choose) and
    // reaches the D500 of the 04/2025 file.
    void communicationReachesD500() {
        frmMovQZSNfCm w;
        QVERIFY(!w.optPropria && !w.optTerceiros);
        const QList<QPair<QString, QString>> campos{
            {"txtUnidade", "0001"},          {"txtCodParticipante", "00000000000003"},
            {"txtTipoDocumento", "62"},      {"txtNumeroNota", "777"},
            {"txtSubSerie", ""},             {"txtDataEmissão", "10112026"},
            {"txtDataExec", "12112026"},     {"txtSitDocumento", "00"},
            {"txtValorTotal", "100,00"},     {"txtValorTotalDesc", "0"},
            {"txtValorTotalServ", "100,00"}, {"txtValorNTICMS", "0"},
            {"txtValorTerc", "0"},           {"txtValorDesp", "0"},
            {"txtBCICMS", "100,00"},         {"txtValorICMS", "0"},
            {"txtValorPIS", "1,65"},         {"txtValorCOFINS", "7,60"}};
        for (const auto& [campo, texto] : campos) w.setValor(campo, texto);
        w.setValor(QStringLiteral("txtSerie"), QStringLiteral("1"));
        QVERIFY(w.validaChave());
        QVERIFY(w.botao(QStringLiteral("cmdIncluir"))->isEnabled());
        w.incluir();
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t != &w && t->objectName() == QLatin1String("frmMovQZSNfCmDp")) t->close();
        QCOMPARE(conta("QZSFisNFCmM", QStringLiteral("NUMERO = '000000777' AND TIPONOTA = 'E'")), 1);
        const QList<QByteArray> linhas = arquivoDoMes(LayoutSped::aPartir202504()).split('\n');
        QList<QByteArray> d500;
        for (const QByteArray& l : linhas)
            if (l.startsWith("|D500|")) d500 << l;
        int nosso = 0;
        for (const QByteArray& l : d500)
            if (l.contains("|777|") || l.contains("|000000777|")) ++nosso;
        QVERIFY2(nosso == 1, d500.join('\n').constData());
    }

    // A double click on a detail grid looks the document up without showing it again: a header
    // change typed and not saved stays through the detail window and its return, which reads
    // only the grids again. An empty grid shows one blank row that opens a new detail.
    void detailKeepsTypedHeader_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("grade");
        QTest::addColumn<bool>("vazia");
        const char* nomes[] = {"energy", "transport", "communication"};
        for (int k = 0; k < 3; ++k) {
            QTest::newRow(qPrintable(QStringLiteral("%1, PIS/Pasep row").arg(QLatin1String(nomes[k]))))
                << k << int(JanelaDocumento::GradePis) << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, empty process grid").arg(QLatin1String(nomes[k]))))
                << k << int(JanelaDocumento::GradeProcessos) << true;
        }
        QTest::newRow("energy, empty Cofins grid") << 0 << int(JanelaDocumento::GradeCofins) << true;
    }
    void detailKeepsTypedHeader() {
        QFETCH(int, kind);
        QFETCH(int, grade);
        QFETCH(bool, vazia);
        const Modulo& m = modulo(kind);
        const QSqlRecord doc = primeiroDocumento(m);
        QVERIFY(!doc.isEmpty());
        const QVariantList chave = chaveDe(m, doc);
        const QString cond = m.condicaoDocumento();
        for (const DocumentTable* t : {m.processos, grade == JanelaDocumento::GradeCofins ? m.cofins.tabela : nullptr})
            if (t) executa(QStringLiteral("DELETE FROM %1 WHERE ").arg(t->config().table) + cond, chave);
        std::unique_ptr<JanelaDocumento> w(janela(kind));
        mostraDocumento(*w, doc);
        QVERIFY(w->botao(QStringLiteral("cmdAlterar"))->isEnabled());
        const QString guardado = w->valor(QStringLiteral("txtValorTotal"));
        QVERIFY(guardado != QStringLiteral("999.999,99"));
        w->setValor(QStringLiteral("txtValorTotal"), QStringLiteral("999.999,99"));
        FlexGrid* g = w->grade(JanelaDocumento::Grade(grade));
        if (vazia) {
            QCOMPARE(g->rows(), 1);
            QCOMPARE(g->textMatrix(0, 0), QString());
        }
        const bool linhaEscolhida = !g->textMatrix(0, 0).trimmed().isEmpty();
        QVERIFY(linhaEscolhida != vazia || kind == 1);
        QPointer<QWidget> d = w->abreDetalhe(JanelaDocumento::Grade(grade), 0);
        QVERIFY2(d, qPrintable(m_dialogs->messages().join(QLatin1Char('|'))));
        auto* detalhe = qobject_cast<DocumentDetailWindow*>(d.data());
        QVERIFY(detalhe);
        // A data row fills the detail's key; the blank row (or a row with a blank first cell)
        // opens it for a new one.
        QCOMPARE(detalhe->campoChave()->text().trimmed().isEmpty(), !linhaEscolhida);
        QCOMPARE(w->valor(QStringLiteral("txtValorTotal")), QStringLiteral("999.999,99"));
        // Stored meanwhile: the return shows it.
        m.processos->insert(gBancoDados(), QVariantList(chave) << QStringLiteral("PROC-NOVO"), {QStringLiteral("9")});
        d->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(w->valor(QStringLiteral("txtValorTotal")), QStringLiteral("999.999,99"));
        QVERIFY(w->txtPChave->text().isEmpty());
        FlexGrid* p = w->grade(JanelaDocumento::GradeProcessos);
        QCOMPARE(p->rows(), 1);
        QCOMPARE(p->textMatrix(0, 0).trimmed(), QStringLiteral("PROC-NOVO"));
        // What was stored is untouched until "&Alterar".
        QCOMPARE(primeiroDocumento(m).value(QStringLiteral("VALORTOTAL")).toString(), doc.value(QStringLiteral("VALORTOTAL")).toString());
    }

    // A stored document whose codes no table knows (the demo plants one for the check
    // windows) is shown by "&Próximo" and "&Anterior" as stored, without a word; the user's
    // own Enter on such a field still refuses it.
    void browsingShowsAWrongRowQuietly_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("paraTras");
        const char* nomes[] = {"energy", "transport", "communication"};
        for (int k = 0; k < 3; ++k) {
            QTest::newRow(qPrintable(QStringLiteral("%1, next").arg(QLatin1String(nomes[k])))) << k << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, previous").arg(QLatin1String(nomes[k])))) << k << true;
        }
    }
    void browsingShowsAWrongRowQuietly() {
        QFETCH(int, kind);
        QFETCH(bool, paraTras);
        const Modulo& m = modulo(kind);
        const QSqlRecord doc = primeiroDocumento(m);
        QVERIFY(!doc.isEmpty());
        struct Codigo {
            QString campo, coluna, valor;
        };
        const QList<Codigo> codigos{{QStringLiteral("txtSitDocumento"), QStringLiteral("STATUS"), QStringLiteral("99")},
                                    {QStringLiteral("txtTipoCFrete"), QStringLiteral("TIPOCTE"), QStringLiteral("9")},
                                    {QStringLiteral("txtCodigoTxTCmpl"), QStringLiteral("CODIGOTXTCMPL"), QStringLiteral("ZZZZZZ")},
                                    {QStringLiteral("txtCódigoConta"), QStringLiteral("CODIGOCONTA"), QStringLiteral("9.9.9")}};
        std::unique_ptr<JanelaDocumento> w(janela(kind));
        QList<Codigo> plantados;
        for (const Codigo& c : codigos)
            if (doc.contains(c.coluna) && w->controle(c.campo)) {
                executa(QStringLiteral("UPDATE %1 SET %2 = ?").arg(m.cabecalho->config().table, c.coluna), {c.valor});
                plantados << c;
            }
        QVERIFY(plantados.size() >= 2);
        if (paraTras) w->anterior();
        else w->proximo();
        QVERIFY2(m_dialogs->messages().isEmpty(), qPrintable(m_dialogs->messages().join(QLatin1Char('|'))));
        QVERIFY(!w->valor(QStringLiteral("txtNumeroNota")).trimmed().isEmpty());
        for (const Codigo& c : std::as_const(plantados)) QCOMPARE(w->valor(c.campo).trimmed(), c.valor);
        // The user's Enter is what refuses a code.
        w->enter(plantados.last().campo);
        QCOMPARE(m_dialogs->messages().size(), 1);
        QVERIFY(w->invalido(plantados.last().campo));
    }

    // The document number as typed: digits 0 to 9 only, zero-filled to nine, a longer one keeping
    // its last nine; digits of other scripts are refused as any other character.
    void documentNumber_data() {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("gravado");
        QTest::newRow("short") << "123" << "000000123";
        QTest::newRow("nine digits") << "123456789" << "123456789";
        QTest::newRow("Arabic-Indic digits") << QStringLiteral("\u0661\u0662\u0663") << "";
        QTest::newRow("full-width digits") << QStringLiteral("\uFF11\uFF12") << "";
        QTest::newRow("Devanagari digit among ASCII") << QStringLiteral("12\u0967") << "";
        QTest::newRow("a letter") << "12a" << "";
    }
    void documentNumber() {
        QFETCH(QString, digitado);
        QFETCH(QString, gravado);
        frmMovQZSNfCm w;
        w.setValor(QStringLiteral("txtNumeroNota"), digitado);
        w.enter(QStringLiteral("txtNumeroNota"));
        QCOMPARE(w.invalido(QStringLiteral("txtNumeroNota")), gravado.isEmpty());
        if (gravado.isEmpty()) QCOMPARE(m_dialogs->lastMessage(), QStringLiteral("Número inválido, verifique e corrija"));
        else QCOMPARE(w.valor(QStringLiteral("txtNumeroNota")), gravado);
    }

    // The amounts of a document are refused in a plain box, the unreadable ones too.
    void amountPlainBox_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("energy total zero") << 0 << "txtValorTotal" << "0"
                                           << "Valor total do documento inválido, verifique e corrija";
        QTest::newRow("energy total unreadable") << 0 << "txtValorTotal" << "abc"
                                                 << "Valor total do documento inválido, verifique e corrija";
        QTest::newRow("transport ICMS below zero") << 1 << "txtValorICMS" << "-1"
                                                   << "Valor do ICMS inválido, verifique e corrija";
        QTest::newRow("communication Cofins unreadable") << 2 << "txtValorCOFINS" << "x1"
                                                         << "Valor total da COFINS inválido, verifique e corrija";
    }
    void amountPlainBox() {
        QFETCH(int, kind);
        QFETCH(QString, campo);
        QFETCH(QString, digitado);
        QFETCH(QString, mensagem);
        std::unique_ptr<RegisterWindow> w = janelaDocumento(kind);
        w->setValor(campo, digitado);
        QVERIFY(!w->validaCampo(campo));
        QCOMPARE(m_dialogs->lastMessage(), mensagem);
        QCOMPARE(int(m_dialogs->shown.last().icon), int(MsgIcon::None));
    }

    // The ICMS base is proposed by Enter on the service amount (the amount itself) and on the
    // amount not taxed (the service amount less it), never by leaving a field: a base the user
    // typed stays as typed, Enter on it and a change's check both refuse it when it diverges,
    // and the change stops there, writing nothing.
    void icmsBaseProposedOnEnter_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("servico");
        QTest::addColumn<QString>("colunaServico");
        QTest::addColumn<QString>("numero");  // the demo's document, all its codes registered
        QTest::newRow("transport") << 1 << "txtValorTotalFrete" << "VALORTOTALFRETE" << "000003321";
        QTest::newRow("communication") << 2 << "txtValorTotalServ" << "VALORTOTALSERV" << "";
    }
    void icmsBaseProposedOnEnter() {
        QFETCH(int, kind);
        QFETCH(QString, servico);
        QFETCH(QString, colunaServico);
        QFETCH(QString, numero);
        const QString base = QStringLiteral("txtBCICMS");
        const QString naoTributado = QStringLiteral("txtValorNTICMS");
        const QStringList diverge{QStringLiteral("Valor da base de cálculo do ICMS diverge do resultado entre o valor do "
                                                 "serviço e o valor não trib. do ICMS, verifique e corrija")};
        const Modulo& m = modulo(kind);
        QSqlRecord doc = primeiroDocumento(m);
        if (!numero.isEmpty()) {
            QSqlQuery q = gBancoDados().select(
                QStringLiteral("SELECT * FROM %1 WHERE NUMERO = ?").arg(m.cabecalho->config().table), {numero});
            doc = q.next() ? q.record() : QSqlRecord();
        }
        QVERIFY(!doc.isEmpty());
        const QVariantList chave = chaveDe(m, doc);
        auto guardado = [&](const QString& coluna) {
            return Valor::fromVariant(gBancoDados().scalar(
                                          QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                              .arg(coluna, m.cabecalho->config().table, m.condicaoDocumento()),
                                          chave))
                .toPlain();
        };
        std::unique_ptr<JanelaDocumento> w(janela(kind));
        mostraDocumento(*w, doc);
        QVERIFY(w->botao(QStringLiteral("cmdAlterar"))->isEnabled());

        w->setValor(servico, QStringLiteral("100"));
        w->setValor(naoTributado, QStringLiteral("30"));
        QVERIFY(w->validaCampo(servico));
        QCOMPARE(w->valor(base), QStringLiteral("100,00"));
        QVERIFY(w->validaCampo(naoTributado));
        QCOMPARE(w->valor(base), QStringLiteral("70,00"));
        w->setValor(base, QStringLiteral("71,00"));
        m_dialogs->shown.clear();
        QVERIFY(!w->validaCampo(base));
        QCOMPARE(m_dialogs->messages(), diverge);

        // The amount changed and left without Enter: the base the user typed stays, and the
        // change stops at it.
        w->setValor(base, QStringLiteral("70,00"));
        w->setValor(servico, QStringLiteral("150,00"));
        auto* campoServico = qobject_cast<QLineEdit*>(w->controle(servico));
        QVERIFY(campoServico);
        emit campoServico->editingFinished();
        QCOMPARE(w->valor(base), QStringLiteral("70,00"));
        const QString servicoAntes = guardado(colunaServico);
        m_dialogs->shown.clear();
        w->alterar();
        QCOMPARE(m_dialogs->messages(), diverge);
        QCOMPARE(w->valor(base), QStringLiteral("70,00"));
        QCOMPARE(guardado(colunaServico), servicoAntes);

        // Enter on both amounts, as the chain goes: the base follows and the change is written.
        QVERIFY(w->validaCampo(servico));
        QVERIFY(w->validaCampo(naoTributado));
        QCOMPARE(w->valor(base), QStringLiteral("120,00"));
        m_dialogs->shown.clear();
        w->alterar();
        QVERIFY2(m_dialogs->messages().isEmpty(), qPrintable(m_dialogs->messages().join(QLatin1Char('|'))));
        QCOMPARE(guardado(QStringLiteral("BASECALCICMS")), QStringLiteral("120.00"));
        QCOMPARE(guardado(colunaServico), QStringLiteral("150.00"));
    }

    // Browsing a register without a document leaves the far end in the key: "Z"s or blanks, and
    // the number's nines or zeros.
    void browseEmptyRegister_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("anterior");
        QTest::addColumn<QStringList>("chave");
        const QStringList alto{QStringLiteral("ZZZZZZZZ"), QString(14, QLatin1Char('Z')), QStringLiteral("ZZ"),
                               QStringLiteral("999999999"), QStringLiteral("ZZZZ")};
        const QStringList baixo{QString(8, QLatin1Char(' ')), QString(14, QLatin1Char(' ')), QStringLiteral("  "),
                                QStringLiteral("000000000"), QStringLiteral("    ")};
        QTest::newRow("energy, previous") << 0 << true << alto;
        QTest::newRow("energy, next") << 0 << false << baixo;
        QTest::newRow("transport, previous") << 1 << true << alto;
        QTest::newRow("transport, next") << 1 << false << baixo;
        QTest::newRow("communication, previous") << 2 << true << alto;
        QTest::newRow("communication, next") << 2 << false << baixo;
    }
    void browseEmptyRegister() {
        QFETCH(int, kind);
        QFETCH(bool, anterior);
        QFETCH(QStringList, chave);
        const Modulo& m = kind == 0 ? energia() : kind == 1 ? transporte() : comunicacao();
        for (const QString& t : m.tabelasDetalhe() + QStringList{m.cabecalho->config().table})
            executa(QStringLiteral("DELETE FROM %1").arg(t));
        std::unique_ptr<RegisterWindow> w = janelaDocumento(kind);
        if (anterior) w->anterior();
        else w->proximo();
        QStringList lida;
        for (const char* n : {"txtUnidade", "txtCodParticipante", "txtTipoDocumento", "txtNumeroNota", "txtSerie"})
            lida << w->valor(QString::fromUtf8(n));
        QCOMPARE(lida, chave);
    }

    // A stored origin outside 1, 3 and 9 leaves the origin list as it was.
    void processStoredOrigin_data() {
        QTest::addColumn<QString>("origem");
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("codigo");  // what the window reads of the list
        QTest::newRow("9 selects its entry") << "9" << 2 << "9";
        // A code no entry carries shows as stored, for the write's check: it once left the
        // origin of the row shown before, which the write then stored.
        QTest::newRow("2 shows as stored") << "2" << -1 << "2";
        QTest::newRow("blank leaves the list") << " " << 1 << "3";
    }
    void processStoredOrigin() {
        QFETCH(QString, origem);
        QFETCH(int, indice);
        QFETCH(QString, codigo);
        const Modulo& m = energia();
        const QSqlRecord doc = primeiroDocumento(m);
        const QVariantList chave = chaveDe(m, doc);
        m.processos->insert(gBancoDados(), QVariantList(chave) << QStringLiteral("PROC-ORIGEM"), {origem});
        JanelaProcessoDocumento d(m);
        d.defineNota({.chave = chave, .condicao = m.condicaoDocumento(), .unidade = U, .descUnidade = {},
                      .participante = doc.value(QStringLiteral("CODPARTICIPANTE")).toString(), .descParticipante = {},
                      .modelo = doc.value(QStringLiteral("MODELONOTA")).toString(), .descModelo = {},
                      .numero = doc.value(QStringLiteral("NUMERO")).toString(),
                      .serie = doc.value(QStringLiteral("SERIE")).toString(), .tipoNota = {}, .situacao = {}});
        d.txtOrigem->setCurrentIndex(1);
        d.txtNumeroProc->setText(QStringLiteral("PROC-ORIGEM"));
        QVERIFY(d.validaChave());
        QCOMPARE(d.txtOrigem->currentIndex(), indice);
        QCOMPARE(listCode(d.txtOrigem), codigo);
        QVERIFY(d.cmdAlterar->isEnabled());
    }

    // The import's date caption by the dates it reads, the frame of the credit base every row
    // takes (energy only), the batch delete's "Data" at opening, and Enter on the final nature
    // going to the start of the period while "&Importar" is off.
    void importAndBatchWindows_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("rotuloImportacao");
        QTest::addColumn<QString>("quadroBaseCredito");
        QTest::newRow("energy") << 0 << "Data de Entrada" << "Informação padrão para Importação";
        QTest::newRow("transport") << 1 << "Data de Emissão/Entrada" << "";
        QTest::newRow("communication") << 2 << "Data de Emissão/Entrada" << "";
    }
    void importAndBatchWindows() {
        QFETCH(int, kind);
        QFETCH(QString, rotuloImportacao);
        QFETCH(QString, quadroBaseCredito);
        std::unique_ptr<JanelaDocumento> w(janela(kind));
        QPointer<QWidget> imp = w->abreImportacao();
        QVERIFY(imp);
        QCOMPARE(imp->findChild<QLabel*>(QStringLiteral("lblData"))->text(), rotuloImportacao);
        auto* base = imp->findChild<QLineEdit*>(QStringLiteral("txtCodBCCred"));
        auto* quadro = base ? qobject_cast<QGroupBox*>(base->parentWidget()) : nullptr;
        QCOMPARE(quadro ? quadro->title() : QString(), quadroBaseCredito);
        if (auto* j = qobject_cast<JanelaImportacaoDocumentos*>(imp.data()); j && j->txtNatOperFinal) {
            QVERIFY(!j->cmdIncluir->isEnabled());
            QTest::keyClick(j->txtNatOperFinal, Qt::Key_Return);
            QCOMPARE(j->focusWidget(), j->txtCodBCCred ? static_cast<QWidget*>(j->txtCodBCCred)
                                                       : static_cast<QWidget*>(j->txtInicial));
        }
        imp->close();
        QPointer<QWidget> lote = w->abreExclusaoLote();
        QVERIFY(lote);
        QCOMPARE(lote->findChild<QLabel*>(QStringLiteral("lblData"))->text(), QStringLiteral("Data"));
        lote->close();
    }

    // The unit takes the company's first unit when it gets the focus blank; a typed one stays.
    void unitProposedOnFocus_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("digitada");
        QTest::addColumn<QString>("mostrada");
        QTest::newRow("energy, blank") << 0 << "" << "0001";
        QTest::newRow("transport, blank") << 1 << "" << "0001";
        QTest::newRow("communication, blank") << 2 << "" << "0001";
        QTest::newRow("communication, typed") << 2 << "0002" << "0002";
    }
    void unitProposedOnFocus() {
        QFETCH(int, kind);
        QFETCH(QString, digitada);
        QFETCH(QString, mostrada);
        std::unique_ptr<JanelaDocumento> w(janela(kind));
        QWidget* u = w->controle(QStringLiteral("txtUnidade"));
        w->setValor(QStringLiteral("txtUnidade"), digitada);
        QFocusEvent foco(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(u, &foco);
        QCOMPARE(w->valor(QStringLiteral("txtUnidade")).trimmed(), mostrada);
    }

    void batchRanges_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("number") << "numero" << "Número da Nota Fiscal inicial maior que a final, verifique e corrija";
        QTest::newRow("model") << "modelo" << "Modelo de Documento inicial maior que o final, verifique e corrija";
        QTest::newRow("participant") << "participante"
                                     << "Código do Participante inicial maior que o final, verifique e corrija";
    }
    void batchRanges() {
        QFETCH(QString, campo);
        QFETCH(QString, mensagem);
        FiltroExclusao f;
        // 12 against 9: by value after the zero fill, not as text.
        if (campo == QLatin1String("numero")) f.numeroInicial = QStringLiteral("12"), f.numeroFinal = QStringLiteral("9");
        if (campo == QLatin1String("modelo")) f.modeloInicial = QStringLiteral("57"), f.modeloFinal = QStringLiteral("06");
        if (campo == QLatin1String("participante"))
            f.participanteInicial = QStringLiteral("T"), f.participanteFinal = QStringLiteral("F");
        const RecusaFaixa r = verificaFaixas(f);
        QCOMPARE(r.mensagem, mensagem);
        QCOMPARE(r.campo, campo);
    }

    // One window for both taxes of every kind: it writes only its own table, keyed by the tax
    // situation or by the freight nature, and holds the typed amounts against the document's
    // totals where the kind has a sum check.
    void taxWindow_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("pis");
        QTest::addColumn<QString>("total");
        QTest::addColumn<bool>("excede");
        QTest::newRow("energy PIS within") << 0 << true << "1250" << false;
        QTest::newRow("energy Cofins over") << 0 << false << "1250,01" << true;
        QTest::newRow("transport PIS, no check") << 1 << true << "99999" << false;
        QTest::newRow("communication Cofins over") << 2 << false << "200" << true;
    }
    void taxWindow() {
        QFETCH(int, kind);
        QFETCH(bool, pis);
        QFETCH(QString, total);
        QFETCH(bool, excede);
        const Modulo& m = kind == 0 ? energia() : kind == 1 ? transporte() : comunicacao();
        QSqlQuery q = gBancoDados().select(QStringLiteral("SELECT * FROM %1%2 ORDER BY MODELONOTA, NUMERO")
                                               .arg(m.cabecalho->config().table,
                                                    m.tipoNota ? QStringLiteral(" WHERE TIPONOTA = 'E'") : QString()));
        QVERIFY(q.next());
        QVariantList chave;
        for (const auto& c : m.cabecalho->config().key) chave << q.value(c.name);
        const QString cond = m.condicaoDocumento();
        // Empty the document's tax rows so the window adds a new one.
        for (const DocumentTable* t : {m.pis.tabela, m.cofins.tabela})
            executa(QStringLiteral("DELETE FROM %1 WHERE ").arg(t->config().table) + cond, chave);
        JanelaImpostoDocumento w(m, pis);
        w.defineNota({.chave = chave, .condicao = cond, .unidade = U, .descUnidade = {},
                      .participante = q.value(QStringLiteral("CODPARTICIPANTE")).toString(), .descParticipante = {},
                      .modelo = q.value(QStringLiteral("MODELONOTA")).toString(), .descModelo = {},
                      .numero = q.value(QStringLiteral("NUMERO")).toString(), .serie = q.value(QStringLiteral("SERIE")).toString(),
                      .tipoNota = m.tipoNota ? QStringLiteral("E") : QString(), .situacao = {}});
        if (m.chaveNatureza) w.txtIndNatFrete->setCurrentIndex(2);
        w.txtSTrib->setText(QStringLiteral("50"));
        w.txtCodBCCred->setText(QStringLiteral("13"));
        w.txtValorTotalMerc->setText(total);
        w.txtPerc->setText(QStringLiteral("1"));
        w.txtBC->setText(total);
        w.txtValor->setText(QStringLiteral("0"));
        QVERIFY(w.validaChave());
        QVERIFY(w.cmdIncluir->isEnabled());
        w.inclui();
        const DocumentTable& propria = m.tabelaImposto(pis);
        const DocumentTable& outra = m.tabelaImposto(!pis);
        QCOMPARE(conta(propria.config().table, cond, chave), excede ? 0 : 1);
        QCOMPARE(conta(outra.config().table, cond, chave), 0);
        QCOMPARE(m_dialogs->messages().contains(QStringLiteral("Valor excede ao informado na Nota Fiscal, verifique e corrija")),
                 excede);
        if (!excede) {
            const QString chaveLinha = m.chaveNatureza ? QStringLiteral("INDNATFRETE = '2' AND ") : QString();
            QCOMPARE(conta(propria.config().table,
                           cond + QStringLiteral(" AND ") + chaveLinha + m.imposto(pis).colunaCst + QStringLiteral(" = '50'"),
                           chave),
                     1);
        }
    }
};

VEXQZ_TEST_MAIN(TstDocuments)

}  // namespace in_tst_documents
#include "tst_documents.moc"
