// VEXQZ_BOTH_BACKENDS
// The IN86 employees and payroll: the CPF normalisation (with and without Enter), the date
// and dependants rules, the payroll type, the employee guard, the 151 and 51-character files
// of the demo 11/2026 payroll, and the text imports.
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include "common/Session.h"
#include "support/TestMain.h"
#include "tools/Consulta.h"
#include "in86/frame/GeradorIN86.h"
#include "in86/payroll/ArquivosFolha.h"
#include "in86/payroll/RegrasFolha.h"
#include "in86/payroll/frmMovQZFolFEmp.h"
#include "in86/payroll/frmMovQZFolFPag.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "support/TestDb.h"

namespace in_tst_in86_payroll {
using namespace vexqz;
using namespace vexqz::in86;
using namespace Qt::StringLiterals;

namespace {

QByteArray le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void confere(const QByteArray& obtido, const QString& nome) {
    const QString g = qEnvironmentVariable("VEXQZ_SOURCE_DIR") + u"/tests/in86/golden/"_s + nome;
    if (qEnvironmentVariableIsSet("VEXQZ_UPDATE_GOLDEN")) {
        QFile f(g);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(obtido);
    }
    QCOMPARE(QString::fromLatin1(obtido), QString::fromLatin1(le(g)));
}

QVariant coluna(const QString& sql, const QVariantList& p) { return gBancoDados().scalar(sql, p); }

}  // namespace

class tst_in86_payroll : public QObject {
    Q_OBJECT

    test::TestDb m_db;
    QTemporaryDir m_dir;
    ScriptedDialogService* m_dlg = nullptr;

    QString caminho(const QString& nome) const { return m_dir.path() + u'/' + nome; }
    QString arquivo(const QString& nome, const QStringList& linhas) {
        QFile f(caminho(nome));
        f.open(QIODevice::WriteOnly);
        f.write((linhas.join(u"\r\n"_s) + u"\r\n"_s).toLatin1());
        return caminho(nome);
    }

private slots:
    void initTestCase() {
        VEXQZ_OPEN_TEST_DB(m_db, true);
        gSessao().gCodigoEmp = u"01"_s;
        gSessao().gMatricula = u"DEMO           "_s;
    }
    void init() {
        m_dlg = new ScriptedDialogService;
        DialogService::install(m_dlg);
    }
    void cleanup() { DialogService::install(nullptr); }

    void cpfNormalisation_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("normalised");
        QTest::addColumn<QString>("message");
        QTest::newRow("eleven digits") << "12345678909" << "12345678909" << "";
        QTest::newRow("ten digits: the leading zero") << "1234567890" << "01234567890" << "";
        QTest::newRow("wrong check digits") << "12345678900" << "12345678900" << "CPF inválido";
        QTest::newRow("zeros") << "" << "00000000000" << "CPF inválido";
        QTest::newRow("an apostrophe") << "1234567'90" << "01234567 90" << "CPF inválido";
    }
    void cpfNormalisation() {
        QFETCH(QString, typed);
        QFETCH(QString, normalised);
        QFETCH(QString, message);
        QCOMPARE(RegraCpf(typed), message);
        QCOMPARE(typed.right(11), normalised.right(11));
    }

    void employeeDates_data() {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("message");
        const QString futura = u"Data não pode ser a futuro. Verifique e corrija."_s;
        QTest::newRow("today") << "data" << "13122026" << "" << "";
        QTest::newRow("tomorrow") << "data" << "14122026" << "" << futura;
        QTest::newRow("two-digit year 95") << "data" << "010295" << "" << "";
        QTest::newRow("two-digit year 89 is 2089") << "data" << "010289" << "" << futura;
        QTest::newRow("blank") << "data" << "" << "" << "Informe a data de nascimento.";
        QTest::newRow("no date") << "data" << "30022000" << "" << "Data inválida. Verifique e corrija.";
        QTest::newRow("admission on the birth day") << "admissao" << "10052000" << "10052000" << "";
        QTest::newRow("admission before the birth")
            << "admissao" << "10052000" << "09052000" << "Data de admissão deve ser maior ou igual a data de nascimento";
        QTest::newRow("no dismissal") << "demissao" << "01022020" << "" << "";
        QTest::newRow("dismissal before the admission")
            << "demissao" << "01022020" << "31012020" << "Data de demissão deve ser maior ou igual a data de admissão";
    }
    void employeeDates() {
        QFETCH(QString, rule);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, message);
        QString m;
        if (rule == u"data"_s) m = RegraDataEmpregado(first, u"Informe a data de nascimento."_s, QDate(2026, 12, 13));
        else if (rule == u"admissao"_s) m = RegraAdmissao(first, second);
        else m = RegraDemissao(first, second);
        QCOMPARE(m, message);
    }

    void dependantsAndPayrollType_data() {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("normalised");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("dependants 2,7") << "dependentes" << "2,7" << "2" << true;
        QTest::newRow("dependants 007") << "dependentes" << "007" << "7" << true;
        QTest::newRow("dependants 999") << "dependentes" << "999" << "999" << true;
        QTest::newRow("dependants negative") << "dependentes" << "-1" << "-1" << false;
        QTest::newRow("dependants a letter") << "dependentes" << "A" << "A" << false;
        QTest::newRow("payroll type 1") << "tipo" << "1" << "1" << true;
        QTest::newRow("payroll type 4") << "tipo" << "4" << "4" << true;
        QTest::newRow("payroll type 13 is not Normal") << "tipo" << "13" << "13" << false;
        QTest::newRow("payroll type 5") << "tipo" << "5" << "5" << false;
    }
    void dependantsAndPayrollType() {
        QFETCH(QString, rule);
        QFETCH(QString, typed);
        QFETCH(QString, normalised);
        QFETCH(bool, accepted);
        const QString m = rule == u"tipo"_s ? RegraTipoFolha(typed) : RegraDependentes(typed);
        QCOMPARE(m.isEmpty(), accepted);
        QCOMPARE(typed, normalised);
    }

    // A CPF typed with ten digits and written without Enter is stored as the number the
    // field's Enter would have made of it: zero-filled on the left.
    void cpfWithoutEnterIsStoredZeroFilledOnTheLeft() {
        frmMovQZFolFEmp w;
        w.setValor(u"txtUnidade"_s, u"0002"_s);
        w.enter(u"txtUnidade"_s);
        w.campoChave()->setText(u"000000000299"_s);
        QVERIFY2(w.validaChave(), qPrintable(m_dlg->messages().join(u'|')));
        for (const auto& [c, v] : {std::pair{"txtDataAtual", "01122026"}, std::pair{"txtRazaoSocial", "TESTE SEM ENTER"},
                                   std::pair{"txtNascimento", "01012000"}, std::pair{"txtAdmissao", "01022020"},
                                   std::pair{"txtFunção", "AUXILIAR"}, std::pair{"txtDependentes", "1"}})
            w.setValor(QString::fromUtf8(c), QString::fromUtf8(v));
        w.setValor(u"txtCPF"_s, u"1234567890"_s);
        w.incluir();
        QCOMPARE(m_dlg->messages(), QStringList());
        QCOMPARE(coluna(u"SELECT CPF FROM QZFolEmpre WHERE CODIGOEMP = '01' AND REGEMPREGADO = ?"_s, {u"000000000299"_s})
                     .toString(),
                 u"01234567890   "_s);
        // The same CPF under another registration of the unit is refused.
        w.campoChave()->setText(u"000000000298"_s);
        QVERIFY2(w.validaChave(), qPrintable(m_dlg->messages().join(u'|')));
        w.setValor(u"txtRazaoSocial"_s, u"OUTRO"_s);
        w.setValor(u"txtCPF"_s, u"01234567890"_s);
        w.incluir();
        QCOMPARE(m_dlg->lastMessage(), u"CPF cadastrado para outro empregado na Unidade, verifique e corrija."_s);
        QVERIFY(!coluna(u"SELECT 1 FROM QZFolEmpre WHERE CODIGOEMP = '01' AND REGEMPREGADO = ?"_s, {u"000000000298"_s}).isValid());
    }

    // F2 on the registration lists the employees of the unit typed, not the company's: a
    // registration of another unit would open a new employee.
    void employeeLookUpOfTheUnit() {
        frmMovQZFolFEmp w;
        w.setValor(u"txtUnidade"_s, u"0002"_s);
        w.enter(u"txtUnidade"_s);
        QString sql;
        QVariantList params;
        instalaConsultaCodigo([&](const QString&, const QString& s, const QVariantList& p) -> std::optional<QString> {
            sql = s;
            params = p;
            return std::nullopt;
        });
        QTest::keyClick(w.campoChave(), Qt::Key_F2);
        instalaConsultaCodigo({});
        QVERIFY(sql.contains(u"CODIGOUNIDADE = ?"_s));
        QCOMPARE(params, (QVariantList{u"01"_s, u"0002    "_s}));
        const QStringList registros = [&] {
            QStringList l;
            QSqlQuery q = gBancoDados().select(sql, params);
            while (q.next()) l << q.value(0).toString();
            return l;
        }();
        QVERIFY(!registros.isEmpty());
        for (const QString& r : registros)
            QVERIFY(gBancoDados().exists(
                u"SELECT 1 FROM QZFolEmpre WHERE CODIGOEMP = '01' AND CODIGOUNIDADE = '0002    ' AND REGEMPREGADO = ?"_s, {r}));
    }

    // A blank name: Enter and the check before a write each say it in their own words.
    void employeeBlankName_data() {
        QTest::addColumn<bool>("gravacao");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("Enter") << false << u"Nome não pode ser brancos"_s;
        QTest::newRow("write") << true << u"Nome/Razao Social inválida, não pode estar em branco"_s;
    }
    void employeeBlankName() {
        QFETCH(bool, gravacao);
        QFETCH(QString, mensagem);
        frmMovQZFolFEmp w;
        w.setValor(u"txtUnidade"_s, u"0001"_s);
        w.enter(u"txtUnidade"_s);
        w.campoChave()->setText(u"000000000555"_s);
        QVERIFY(w.validaChave());
        w.setValor(u"txtRazaoSocial"_s, u"   "_s);
        if (gravacao) QVERIFY(!w.validacaoPreGravacao());
        else w.enter(u"txtRazaoSocial"_s);
        QCOMPARE(m_dlg->lastMessage(), mensagem);
    }

    void employeeWithPayrollIsNotDeleted() {
        frmMovQZFolFEmp w;
        w.setValor(u"txtUnidade"_s, u"0001"_s);
        w.enter(u"txtUnidade"_s);
        w.campoChave()->setText(u"000000000101"_s);
        QVERIFY2(w.validaChave(), qPrintable(m_dlg->messages().join(u'|')));
        QVERIFY(w.botao(u"cmdExcluir"_s)->isEnabled());
        w.excluir();
        QCOMPARE(m_dlg->lastMessage(), u"Empregado não pode ser excluido, há registros associados a ele."_s);
        QVERIFY(coluna(u"SELECT 1 FROM QZFolEmpre WHERE CODIGOEMP = '01' AND REGEMPREGADO = ?"_s, {u"000000000101"_s}).isValid());
    }

    void payrollRegisterFindsItsRowByTheWholeKey() {
        frmMovQZFolFPag w;
        for (const auto& [c, v] : {std::pair{"txtUnidade", "0001"}, std::pair{"txtTipoFolha", "1"},
                                   std::pair{"txtRegEmpregado", "000000000101"}, std::pair{"txtDataCompetencia", "30112026"}})
            w.setValor(QString::fromUtf8(c), QString::fromUtf8(v)), w.enter(QString::fromUtf8(c));
        w.campoChave()->setText(u"001"_s);
        QVERIFY2(w.validaChave(), qPrintable(m_dlg->messages().join(u'|')));
        QVERIFY(w.botao(u"cmdAlterar"_s)->isEnabled());
        QCOMPARE(w.valor(u"txtValor"_s), u"9.800,00"_s);
        QCOMPARE(w.valor(u"txtDataPagamento"_s), u"05122026"_s);
        // Type "13" is refused, not read as Normal.
        w.setValor(u"txtTipoFolha"_s, u"13"_s);
        w.enter(u"txtTipoFolha"_s);
        QCOMPARE(m_dlg->lastMessage(), u"Tipo de Folha inválido, deverá ser uma das opções oferecidas."_s);
        QVERIFY(w.invalido(u"txtTipoFolha"_s));
    }

    void filesOfTheUnit_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<int>("records");
        QTest::addColumn<QString>("golden");
        QTest::newRow("employees of unit 0001 with payroll in 11/2026") << "E" << "0001    " << 3 << "empregados_0001.txt";
        QTest::newRow("payroll of unit 0002 in 11/2026") << "P" << "0002    " << 6 << "folha_0002.txt";
    }
    void filesOfTheUnit() {
        QFETCH(QString, kind);
        QFETCH(QString, unit);
        QFETCH(int, records);
        QFETCH(QString, golden);
        const bool e = kind == u"E"_s;
        const SelecaoIN86 s = e ? SelecaoEmpregados(-1, unit, u"20261101"_s, u"20261130"_s)
                                : SelecaoFolha(-1, unit, u"20261101"_s, u"20261130"_s);
        const ResultadoGeracao r = GeraArquivoIN86(caminho(golden), e ? MontadorEmpregados() : MontadorFolha(), s.sql, s.params);
        QVERIFY2(r.ok(), qPrintable(r.erro));
        QCOMPARE(r.registros, qint64(records));
        const QByteArray bytes = le(caminho(golden));
        for (const QByteArray& linha : bytes.split('\n'))
            if (!linha.isEmpty()) QCOMPARE(linha.size(), (e ? 151 : 51) + 1);
        confere(bytes, golden);
    }

    void textImports_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("refusals");
        QTest::addColumn<int>("written");
        const QString empregado = u"20261201"_s + u"000000000177"_s + u"98765432100   "_s + u"TEXTO D'AVILA"_s.leftJustified(70) +
                                  u"20000101"_s + u"20261201"_s + u"00000000"_s + u"AUXILIAR"_s.leftJustified(20) + u"002"_s;
        QTest::newRow("employees")
            << "E" << QStringList{empregado, u"01122026"_s + empregado.mid(8), empregado.left(148) + u"   "_s}
            << QStringList{u"Data de Atualização inválida, registro não será aceito. Linha 2. Valor: 01122026"_s,
                           u"Número de dependentes inválido, registro não será aceito. Linha 3. Valor:    "_s}
            << 1;
        const QString folha = u"1"_s + u"000000000177"_s + u"20261130"_s + u"20261205"_s + u"001"_s +
                              u"150075"_s.rightJustified(17, u'0') + u"PS"_s;
        QTest::newRow("payroll")
            << "P" << QStringList{folha, u"5"_s + folha.mid(1), folha.left(32) + u"-150075"_s.rightJustified(17) + u"PS"_s}
            << QStringList{u"Tipo de Folha inválido, registro não será aceito. Linha 2. Valor: 5"_s,
                           u"Valor inválido, registro não será aceito. Linha 3. Valor: "_s + u"-150075"_s.rightJustified(17)}
            << 1;
    }
    void textImports() {
        QFETCH(QString, kind);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, refusals);
        QFETCH(int, written);
        const bool e = kind == u"E"_s;
        for (const QString& l : lines) QCOMPARE(l.size(), e ? 151 : 51);
        ImportadorTextoIN86 imp(e ? LayoutImportacaoEmpregados() : LayoutImportacaoFolha());
        imp.fixos = {{u"CODIGOUNIDADE"_s, u"0002    "_s}};
        QStringList ocorrencias;
        imp.ocorrencia = [&](const QString& t) { ocorrencias << t; };
        const ResultadoImportacaoTexto r = imp.importa(arquivo(kind + u".txt"_s, lines));
        QCOMPARE(r.gravadas, qint64(written));
        for (const QString& recusa : refusals) QVERIFY2(ocorrencias.contains(recusa), qPrintable(ocorrencias.join(u'\n')));
        if (e) {
            QCOMPARE(coluna(u"SELECT DEPENDENTES FROM QZFolEmpre WHERE CODIGOEMP = '01' AND CODIGOUNIDADE = '0002    ' "
                            "AND REGEMPREGADO = '000000000177'"_s, {})
                         .toInt(),
                     2);
        } else {
            QCOMPARE(Valor::fromVariant(coluna(u"SELECT VALORPROVDESC FROM QZFolPagam WHERE CODIGOEMP = '01' AND "
                                               "CODIGOUNIDADE = '0002    ' AND REGEMPREGADO = '000000000177'"_s, {}))
                         .raw(),
                     Valor::parse(u"1500.75"_s)->raw());
        }
    }
};

VEXQZ_TEST_MAIN(tst_in86_payroll)

}  // namespace in_tst_in86_payroll
#include "tst_in86_payroll.moc"
