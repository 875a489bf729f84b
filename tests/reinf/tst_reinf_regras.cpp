// The EFD-Reinf register rules over values: the taker by kind and construction indicator,
// the suspension indicator by process type, the month, the service-code normaliser and the
// amounts.
#include <QtTest>

#include "platform/DialogService.h"
#include "reinf/ReinfRegras.h"
#include "support/TestMain.h"

namespace in_tst_reinf_regras {
using namespace vexqz;
using namespace vexqz::reinf;

// Table-driven checks: each _data slot fills rows that Qt Test feeds one at a time to the slot of
// the same name, which calls a rule and compares the refusal text, the icon or the rewritten
// value. Several rules take their input by reference and normalise it, so those slots pass a local
// copy and keep the typed text for comparison. A scripted dialog service is installed around every
// row, and a row that raises a box fails in cleanup. The expected messages are exact, so rewording
// one in the rules means changing it here too.
class TstReinfRegras : public QObject {
    Q_OBJECT
    ScriptedDialogService* m_dialogs = nullptr;

private slots:
    // No rule shows a box of its own: a refusal is the caller's to show.
    void init() {
        // Qt Test runs init and cleanup around each data row, so the list of shown boxes starts
        // empty for every row and a failure points at the row that caused it.
        m_dialogs = new ScriptedDialogService;
        DialogService::install(m_dialogs);
    }
    void cleanup() {
        QVERIFY(m_dialogs->shown.isEmpty());
        DialogService::install(nullptr);
    }

    void tomador_data() {
        QTest::addColumn<QString>("tipoNota");
        QTest::addColumn<bool>("juridica");
        QTest::addColumn<QString>("indObra");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("gravado");
        // Has to stay equal to the literal tomador() passes as the unit's own CNPJ, since the
        // "taken" row expects to get it back.
        const QString unidade = QStringLiteral("12345678000195");
        const QString cno = QStringLiteral("Para o indicativo de obra selecionado deverá ser informado o CNO");
        const QString cnpj = QStringLiteral("Para o indicativo de obra selecionado deverá ser informado o CNPJ");
        QTest::newRow("rendered, CNPJ, not a works") << "S" << true << "0" << "11222333000181" << "" << "11222333000181";
        // Thirteen digits gain one leading zero to make fourteen, and the check digits are tested
        // on the filled number.
        QTest::newRow("rendered, CNPJ zero-filled") << "S" << true << "0" << "7110007000105" << "" << "07110007000105";
        QTest::newRow("rendered, CNPJ wrong digits") << "S" << true << "0" << "11222333000182" << "CNPJ inválido" << "";
        // Fourteen zeros satisfy the CNPJ check-digit arithmetic (a sum of 0 gives digits 0 and
        // 0), so this row holds only if zeros are refused on their own account.
        QTest::newRow("rendered, CNPJ all zeros") << "S" << true << "0" << "0" << "CNPJ inválido" << "";
        QTest::newRow("CNPJ for a full works") << "S" << true << "1" << "11222333000181" << cno << "";
        // Even the unit's own CNPJ is refused here: under indicator 1 or 2 the kind of number is
        // what counts.
        QTest::newRow("CNPJ for a partial works") << "E" << true << "2" << unidade << cno << "";
        // With type E and indicator 0 the typed CNPJ is accepted but replaced: 11222333000181 goes
        // in and the unit's 12345678000195 comes out.
        QTest::newRow("taken, CNPJ is the unit's") << "E" << true << "0" << "11222333000181" << "" << unidade;
        QTest::newRow("CNO full works") << "E" << false << "1" << "512345678901" << "" << "512345678901";
        // Five digits are padded on the left to the CNO's twelve, so a short CNO is completed and
        // not refused.
        QTest::newRow("CNO partial works, zero-filled") << "S" << false << "2" << "45678" << "" << "000000045678";
        QTest::newRow("CNO with a mask") << "E" << false << "1" << "51.234.56789/01" << "" << "512345678901";
        QTest::newRow("CNO all zeros") << "E" << false << "1" << "000000000000" << "CNO inválido" << "";
        QTest::newRow("CNO not a works") << "E" << false << "0" << "512345678901" << cnpj << "";
    }
    void tomador() {
        QFETCH(QString, tipoNota);
        QFETCH(bool, juridica);
        QFETCH(QString, indObra);
        QFETCH(QString, digitado);
        QFETCH(QString, mensagem);
        QFETCH(QString, gravado);
        // validaTomador writes the normalised number back into its last argument, so it gets a
        // copy and digitado stays as the reference.
        QString insc = digitado;
        const Recusa r = validaTomador(tipoNota, juridica ? TipoTomador::Juridica : TipoTomador::Cno, indObra,
                                       QStringLiteral("12345678000195"), insc);
        QCOMPARE(r.mensagem, mensagem);
        // An accepted number must come back in its stored form; a refused one must come back
        // exactly as typed, so that the user can correct it.
        if (r.ok()) QCOMPARE(insc, gravado);
        else QCOMPARE(insc, digitado);
    }

    // A taker's number as its kind turns: only a whole number of the new kind stays; any other
    // is refused, in the indicator's words when the indicator turned it. A CNPJ once went on cut
    // to a CNO's twelve digits.
    void tomadorNoTipo_data() {
        QTest::addColumn<bool>("juridica");
        // Tells what turned the kind: true for the works indicator, false for the option itself.
        // It changes only the wording of a refusal, as the first two rows show with the same
        // number.
        QTest::addColumn<bool>("pelaObra");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("mensagem");
        const QString cno = QStringLiteral("Para o indicativo de obra selecionado deverá ser informado o CNO");
        const QString cnpj = QStringLiteral("Para o indicativo de obra selecionado deverá ser informado o CNPJ");
        const QString opcaoCno = QStringLiteral("O número informado não é um CNO. Informe o CNO do tomador dos serviços.");
        const QString opcaoCnpj =
            QStringLiteral("O número informado não é um CNPJ. Informe o CNPJ do tomador dos serviços.");
        QTest::newRow("CNPJ to a works") << false << true << "11222333000181" << cno;
        QTest::newRow("CNPJ to the CNO option") << false << false << "11222333000181" << opcaoCno;
        QTest::newRow("CNO to no works") << true << true << "512345678901" << cnpj;
        QTest::newRow("CNO to the CNPJ option") << true << false << "512345678901" << opcaoCnpj;
        // No zero-filling here, unlike validaTomador: seven digits could be the start of a CNPJ,
        // and padding them to twelve would make a CNO nobody typed.
        QTest::newRow("part of a CNPJ to a works") << false << true << "1122233" << cno;
        QTest::newRow("CNO typed before its works") << false << true << "512345678901" << "";
        QTest::newRow("CNO of zeros") << false << true << "000000000000" << cno;
        // Length alone does not make a CNPJ: fourteen digits ending in 82 where the check digits
        // give 81 are refused.
        QTest::newRow("CNPJ, wrong digits, to no works") << true << true << "11222333000182" << cnpj;
        QTest::newRow("CNPJ to no works") << true << true << "11222333000181" << "";
        QTest::newRow("CNPJ with its mask to no works") << true << true << "11.222.333/0001-81" << "";
        // A blank is accepted for either kind, since there is no number yet that could be of the
        // wrong one.
        QTest::newRow("blank to a works") << false << true << "" << "";
        QTest::newRow("blank to no works") << true << true << "" << "";
    }
    void tomadorNoTipo() {
        QFETCH(bool, juridica);
        QFETCH(bool, pelaObra);
        QFETCH(QString, numero);
        QFETCH(QString, mensagem);
        // The reinf:: qualifier is needed: inside the class the plain name finds this slot, which
        // takes no arguments and hides the rule.
        QCOMPARE(reinf::tomadorNoTipo(juridica ? TipoTomador::Juridica : TipoTomador::Cno, pelaObra, numero).mensagem,
                 mensagem);
    }

    // Both kinds the window offers store what the R-2010/R-2020 writer reads as CNPJ or CNO.
    void tipoTomadorGravado() {
        // Compared with literal codes and not with the enum's values, so reordering the enum
        // cannot silently change what is stored.
        QCOMPARE(codigoTipoTomador(TipoTomador::Juridica), QStringLiteral("1"));
        QCOMPARE(codigoTipoTomador(TipoTomador::Cno), QStringLiteral("4"));
    }

    void indicativoSuspensao_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("icone");
        const QString adm = QStringLiteral(
            "Para processo do tipo Administrativo o Indicativo de suspensão deverá ser 03, 90 ou 92. Verifique e corrija");
        const QString jud =
            QStringLiteral("Para processo do tipo Judicial o Indicativo de suspensão não poderá ser 03. Verifique e corrija");
        // Plain ints because the column is declared as int, and a test row checks each value's
        // type against its column.
        const int aviso = int(MsgIcon::Warning), nenhum = int(MsgIcon::None);
        // The two icons separate the refusals: a blank or unknown code carries Warning, while a
        // known code that doesn't fit the process type carries None.
        QTest::newRow("blank") << "1" << "" << "Indicativo de suspensão da exigibilidade deverá ser informado" << aviso;
        QTest::newRow("not numeric") << "2" << "xx-Outro" << "Indicativo de suspensão da exigibilidade inválido, verifique e corrija" << aviso;
        // Two digits are not enough; the code must also be one of the known ones.
        QTest::newRow("not in the list") << "2" << "07" << "Indicativo de suspensão da exigibilidade inválido, verifique e corrija" << aviso;
        QTest::newRow("administrative 03") << "1" << textoIndicativoSuspensao("03") << "" << nenhum;
        QTest::newRow("administrative 90") << "1" << textoIndicativoSuspensao("90") << "" << nenhum;
        // The bare code is accepted as well as the full text that textoIndicativoSuspensao gives.
        QTest::newRow("administrative 92") << "1" << "92" << "" << nenhum;
        QTest::newRow("administrative 01") << "1" << textoIndicativoSuspensao("01") << adm << nenhum;
        QTest::newRow("administrative 13") << "1" << textoIndicativoSuspensao("13") << adm << nenhum;
        QTest::newRow("judicial 03") << "2" << textoIndicativoSuspensao("03") << jud << nenhum;
        QTest::newRow("judicial 01") << "2" << textoIndicativoSuspensao("01") << "" << nenhum;
        QTest::newRow("judicial 92") << "2" << textoIndicativoSuspensao("92") << "" << nenhum;
    }
    void indicativoSuspensao() {
        QFETCH(QString, tipo);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        QFETCH(int, icone);
        QString codigo;
        const Recusa r = validaIndicativoSuspensao(tipo, texto, &codigo);
        QCOMPARE(r.mensagem, mensagem);
        // The icon is compared only for refusals, so its value in an accepted row has no effect.
        // On acceptance the code is the first two characters of the text, which requires every
        // accepted text to begin with its code.
        if (!r.ok()) QCOMPARE(int(r.icone), icone);
        else QCOMPARE(codigo, texto.left(2));
    }

    void deposito_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("antes");
        QTest::addColumn<bool>("depois");
        // The rows that force a value start from the opposite one, so a rule that merely kept the
        // tick would fail them. The last two rows start from true and from false to show the tick
        // left alone.
        QTest::newRow("90 unticks") << "90" << true << false;
        QTest::newRow("02 ticks") << "02" << false << true;
        QTest::newRow("03 ticks") << "03" << false << true;
        QTest::newRow("01 keeps ticked") << "01" << true << true;
        QTest::newRow("92 keeps unticked") << "92" << false << false;
    }
    void deposito() {
        QFETCH(QString, codigo);
        QFETCH(bool, antes);
        QFETCH(bool, depois);
        QCOMPARE(depositoAposIndicativo(codigo, antes), depois);
    }

    void mes_data() {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("mmyyyy");
        const QString periodo = QStringLiteral("Período inválido, informe o mês e o ano");
        const QString mes = QStringLiteral("Mês inválido, verifique e corrija");
        QTest::newRow("MMYYYY") << "112026" << "" << "112026";
        QTest::newRow("with the mask") << "11/2026" << "" << "112026";
        // A two-digit year is widened around 90: 25 becomes 2025, while 95 in the next row becomes
        // 1995.
        QTest::newRow("MMYY below 90") << "1125" << "" << "112025";
        QTest::newRow("MMYY from 90") << "0395" << "" << "031995";
        // Read as month 13 of year 26: the shape is good, so the refusal names the month and not
        // the period.
        QTest::newRow("month 13") << "1326" << mes << "";
        QTest::newRow("month 00") << "002026" << mes << "";
        QTest::newRow("too short") << "126" << periodo << "";
        QTest::newRow("letters") << "1a2026" << periodo << "";
        QTest::newRow("blank") << "" << periodo << "";
        QTest::newRow("five digits") << "11202" << periodo << "";
    }
    void mes() {
        QFETCH(QString, digitado);
        QFETCH(QString, mensagem);
        QFETCH(QString, mmyyyy);
        QString t = digitado;
        const Recusa r = validaMes(t);
        QCOMPARE(r.mensagem, mensagem);
        if (r.ok()) {
            QCOMPARE(t, mmyyyy);
            // An accepted month must survive the trip to the database form and back unchanged.
            QCOMPARE(mesDoBanco(mesParaBanco(t)), t);
        }
    }

    void codigoServico_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("codigo");  // empty: refused
        QTest::newRow("nine digits") << "100000003" << "100000003";
        QTest::newRow("short, zero-filled") << "1234" << "000001234";
        QTest::newRow("blanks around") << "  77 " << "000000077";
        QTest::newRow("a letter") << "12A" << "";
        QTest::newRow("a blank inside") << "12 34" << "";
        // Extra digits are refused, not cut to nine, which would turn the entry into a different
        // code.
        QTest::newRow("ten digits") << "1000000031" << "";
        // Blanks around a code are trimmed, but nothing is left here to fill, so the result is a
        // refusal and not nine zeros.
        QTest::newRow("blank") << "   " << "";
    }
    void codigoServico() {
        QFETCH(QString, texto);
        QFETCH(QString, codigo);
        const std::optional<QString> c = reinf::codigoServico(texto);
        // A refusal arrives as nullopt and becomes a null QString, which compares equal to the
        // empty string in the refused rows.
        QCOMPARE(c.value_or(QString()), codigo);
    }

    void valor_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("positivo");
        QTest::addColumn<bool>("aceito");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("pt-BR") << "1.234,5" << true << true << "1.234,50";
        QTest::newRow("zero where positive") << "0" << true << false << "";
        QTest::newRow("zero allowed") << "0" << false << true << "0,00";
        // Refused although positivo is false: that flag decides only whether zero is allowed.
        QTest::newRow("negative") << "-1" << false << false << "";
        // The upper limit is inclusive, and one cent more, in the next row, is already refused.
        QTest::newRow("the largest") << "922337203685477" << true << true << "922.337.203.685.477,00";
        QTest::newRow("above the largest") << "922337203685477,01" << true << false << "";
        // Twenty nines do not fit a 64-bit integer, so the size has to be caught without wrapping
        // round into the accepted range.
        QTest::newRow("far above") << "99999999999999999999" << false << false << "";
        // A lone point before one digit is read as the decimal mark, whereas in 1.234,5 it
        // separates thousands.
        QTest::newRow("decimal point") << "10.5" << true << true << "10,50";
        QTest::newRow("text") << "abc" << false << false << "";
        QTest::newRow("blank") << "" << false << false << "";
    }
    void valor() {
        QFETCH(QString, texto);
        QFETCH(bool, positivo);
        QFETCH(bool, aceito);
        QFETCH(QString, mostrado);
        QString t = texto;
        const Recusa r = validaValor(t, positivo, QStringLiteral("texto"), QStringLiteral("faixa"));
        QCOMPARE(r.ok(), aceito);
        // On acceptance the text is rewritten for display with grouping and two decimals, so
        // 1.234,5 becomes 1.234,50.
        if (aceito) QCOMPARE(t, mostrado);
        else QCOMPARE(int(r.icone), int(MsgIcon::None));
    }
};

// Stands inside the namespace so that the class name resolves. The .moc include after it is
// required because a Q_OBJECT class is defined in this .cpp.
VEXQZ_TEST_MAIN(TstReinfRegras)

}  // namespace in_tst_reinf_regras
#include "tst_reinf_regras.moc"
