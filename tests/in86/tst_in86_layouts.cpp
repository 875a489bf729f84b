// The IN86 layouts as data: every kind composes a record of its declared length, each
// field is written as its format says (and refused rather than cut), the listing finds
// titles and layout variants by table name, type and variant, and the listing's name
// replaces the file name's extension only.
#include <QSqlField>
#include <QtTest>

#include "in86/auxiliary/GeradoresAuxiliares.h"
#include "in86/frame/GeradorIN86.h"
#include "in86/frame/LayoutIN86.h"
#include "support/TestMain.h"

namespace in_tst_in86_layouts {
using namespace vexqz;
using namespace vexqz::in86;
using namespace Qt::StringLiterals;

// Qt Test runs each private slot as a test; a slot ending in _data fills the table that its
// namesake reads through QFETCH, one run per row. Rows are QSqlRecord objects built by hand and
// passed straight to the layout functions, and no slot keeps anything in the class, so the tests
// don't depend on their order.
class tst_in86_layouts : public QObject {
    Q_OBJECT

private slots:
    // Every kind and variant: a fixture row gives a record of the layout's length, and the
    // fields follow one another from position 1 without gap or overlap.
    void everyKindBuildsItsLength() {
        // The count is pinned: adding or removing a listed layout or variant means changing this
        // number too.
        QCOMPARE(layoutsListagem().size(), 43);
        for (const LayoutIN86& base : layoutsListagem()) {
            const QString nome = base.tabela + u'/' + base.variante;
            // Holds the next free position, counted from 1. Since fim is inclusive, a field
            // covering 1 to 2 makes the next one start at 3; a gap or an overlap breaks the
            // equality below.
            int posicao = 1;
            for (const CampoLayout& c : base.campos) {
                QVERIFY2(c.inicio == posicao, qPrintable(nome));
                QVERIFY2(c.tipo == 'C' || c.tipo == 'N', qPrintable(nome));
                posicao = c.fim + 1;
            }
            // The layout used for writing is looked up separately from the listing's, so the two
            // lookups must agree on the total length for the same table and variant.
            const LayoutIN86 escrita = LayoutArquivo(base.tabela, base.variante);
            QCOMPARE(escrita.tamanho(), base.tamanho());
            MontadorRegistro m(escrita);
            // Fields of format Regra get their text from a callback, so each receives a stub
            // returning zeros of its own width. The width is captured by value because the
            // callback runs later, in monta, when c is gone.
            for (const CampoLayout& c : escrita.campos)
                if (c.formato == Formato::Regra)
                    m.defineRegra(c.seq, [w = c.largura()](const RowValues&, QString*) { return QString(w, u'0'); });
            // The record has no columns at all, so every field without a stub must still fill its
            // width from a missing value.
            const QString registro = m.monta(QSqlRecord());
            QVERIFY2(registro.size() == base.tamanho(), qPrintable(nome));
        }
    }

    void fieldFormats_data() {
        QTest::addColumn<int>("formato");
        QTest::addColumn<int>("largura");
        QTest::addColumn<int>("decimais");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("esperado");   // empty: refused
        const int T = int(Formato::Texto), D = int(Formato::Data), N = int(Formato::Numero),
                  ND = int(Formato::NumeroDocumento), NC = int(Formato::NumeroCortado);
        QTest::newRow("short text padded") << T << 6 << 0 << QVariant(u"AB"_s) << u"AB    "_s;
        QTest::newRow("NULL text blanks") << T << 4 << 0 << QVariant() << u"    "_s;
        // Carriage return and line feed are replaced one for one: A, two blanks and B make 4
        // characters, and one blank of padding completes the 5.
        QTest::newRow("line breaks become blanks") << T << 5 << 0 << QVariant(u"A\r\nB"_s) << u"A  B "_s;
        // The explicit length of 6 keeps the NUL inside the string; without it the conversion
        // would stop after the A.
        QTest::newRow("NUL, TAB and DEL become blanks")
            << T << 6 << 0 << QVariant(QString::fromLatin1("A\0B\tC\x7f", 6)) << u"A B C "_s;
        // The literal is split because "\x012" would be read as a single hex escape. The control
        // character becomes a blank first, then "1 2" is zero-filled on the left to 6.
        QTest::newRow("control in a document number") << ND << 6 << 0 << QVariant(QString::fromLatin1("1\x01" "2", 3))
                                                      << u"0001 2"_s;
        // Trailing blanks don't count towards the width: 8 characters are stored, but only 3 have
        // to fit.
        QTest::newRow("stored padding beyond the width") << T << 3 << 0 << QVariant(u"ABC     "_s) << u"ABC"_s;
        QTest::newRow("text too long refused") << T << 3 << 0 << QVariant(u"ABCD"_s) << QString();
        QTest::newRow("date DDMMYYYY") << D << 8 << 0 << QVariant(u"20030115"_s) << u"15012003"_s;
        QTest::newRow("zero date") << D << 8 << 0 << QVariant(u"00000000"_s) << u"00000000"_s;
        QTest::newRow("NULL date zeros") << D << 8 << 0 << QVariant() << u"00000000"_s;
        QTest::newRow("malformed date refused") << D << 8 << 0 << QVariant(u"2003011"_s) << QString();
        QTest::newRow("amount 2 implied decimals") << N << 8 << 2 << QVariant(u"1234.5"_s) << u"00123450"_s;
        // Numero rounds: 1.23456 with 3 decimals is 1234.56 thousandths, written as 1235.
        // NumeroCortado drops the excess digits instead.
        QTest::newRow("quantity 3 decimals rounded") << N << 6 << 3 << QVariant(1.23456) << u"001235"_s;
        QTest::newRow("NULL number zeros") << N << 4 << 2 << QVariant() << u"0000"_s;
        QTest::newRow("negative refused") << N << 8 << 2 << QVariant(u"-1.00"_s) << QString();
        // The implied decimals use up width: 100.00 becomes the five digits 10000, which don't fit
        // in 4.
        QTest::newRow("number too wide refused") << N << 4 << 2 << QVariant(u"100.00"_s) << QString();
        QTest::newRow("cut: amount") << NC << 17 << 2 << QVariant(u"1234.56"_s) << u"00000000000123456"_s;
        QTest::newRow("cut: a third decimal dropped") << NC << 17 << 2 << QVariant(u"0.999"_s)
                                                      << u"00000000000000099"_s;
        QTest::newRow("cut: rate") << NC << 5 << 2 << QVariant(u"27.5"_s) << u"02750"_s;
        // Cutting gives 165 where rounding would give 166, so this row fails if the two number
        // formats are ever merged.
        QTest::newRow("cut: rate of four decimals") << NC << 5 << 2 << QVariant(u"1.6599"_s) << u"00165"_s;
        QTest::newRow("cut: negative refused") << NC << 8 << 2 << QVariant(u"-0.01"_s) << QString();
        QTest::newRow("cut: too wide refused") << NC << 4 << 2 << QVariant(u"100.00"_s) << QString();
        // Blanks on both sides are removed before the zeros are added, so they neither reach the
        // file nor count as digits.
        QTest::newRow("document number zero-filled") << ND << 6 << 0 << QVariant(u" 123 "_s) << u"000123"_s;
        QTest::newRow("document number too long") << ND << 3 << 0 << QVariant(u"1234"_s) << QString();
    }
    void fieldFormats() {
        QFETCH(int, formato);
        QFETCH(int, largura);
        QFETCH(int, decimais);
        QFETCH(QVariant, valor);
        QFETCH(QString, esperado);
        // The field starts at 1, so its end equals its width. Text rows carry type 'N' as well and
        // still expect blank padding, so the result must follow formato and not tipo.
        CampoLayout c{1, u"Campo"_s, 1, largura, 'N'};
        c.formato = Formato(formato);
        c.decimais = decimais;
        QString motivo;
        const QString texto = FormataCampo(c, valor, &motivo);
        // Works as the refusal mark because every accepted row expects a non-empty text. For a
        // refusal only the reason is checked, not the returned text.
        if (esperado.isEmpty()) {
            QVERIFY(!motivo.isEmpty());
        } else {
            // Compared before the text so that an unexpected refusal shows its reason in the
            // failure message.
            QCOMPARE(motivo, QString());
            QCOMPARE(texto, esperado);
        }
    }

    // A refused field stops the record, naming the record's key and the field.
    void refusalNamesKeyAndField() {
        // The second argument names the key columns; their value is what the exception later
        // reports as chave.
        MontadorRegistro m(LayoutArquivo(u"QZCadastroItem"_s), {u"CODIGOITEM"_s});
        QSqlRecord r;
        // The columns must be appended first, since setValue by index ignores an index that
        // doesn't exist.
        for (const char* c : {"DATAATUALIZACAO", "CODIGOITEM", "DESCRICAO"}) r.append(QSqlField(QString::fromLatin1(c)));
        r.setValue(0, u"20250110"_s);
        r.setValue(1, u"PROD0001"_s);
        // No blanks at the end, so trimming can't bring the description down to the field's width.
        r.setValue(2, QString(46, u'X'));
        try {
            m.monta(r);
            QFAIL("a description of 46 characters was written");
        } catch (const ErroRegistroIN86& e) {
            QCOMPARE(e.chave, u"PROD0001"_s);
            // campo carries the layout's accented label, not the column name DESCRICAO.
            QCOMPARE(e.campo, u"Descrição"_s);
        }
    }

    void titlesAndVariants_data() {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("variante");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<int>("campos");
        QTest::addColumn<int>("tamanho");
        QTest::newRow("titles payable") << "QZFinTitulo" << "CP" << "" << "FORNECEDORES" << 12 << 178;
        QTest::newRow("titles other") << "QZFinTitulo" << "" << "" << "CLIENTES" << 12 << 178;
        QTest::newRow("participants type 1 (trailing blank)")
            << "QZCadastroPJPF" << "1" << "" << "CADASTRO DE PESSOAS JURÍDICAS E FÍSICAS - FORNECEDORES " << 12 << 264;
        // Title and layout are found independently: without a type the title is empty, yet the
        // layout still has its 12 fields.
        QTest::newRow("participants without type") << "QZCadastroPJPF" << "" << "" << "" << 12 << 264;
        QTest::newRow("own lines ANTER1") << "QZFisNFPJI" << "" << "ANTER1" << "NF DE SAÍDA OU DE ENTRADA EMITIDAS PELA PESSOA JURÍDICA - ITENS" << 28 << 297;
        QTest::newRow("own lines ANTES1 is current") << "QZFisNFPJI" << "" << "ANTES1" << "NF DE SAÍDA OU DE ENTRADA EMITIDAS PELA PESSOA JURÍDICA - ITENS" << 29 << 302;
        QTest::newRow("third lines ANTER") << "QZFisNFTrI" << "" << "ANTER" << "NF DE ENTRADA EMITIDAS POR TERCEIROS - ITENS" << 28 << 309;
        QTest::newRow("unknown table") << "QZNada" << "" << "" << "" << 0 << 0;
    }
    void titlesAndVariants() {
        QFETCH(QString, tabela);
        QFETCH(QString, tipo);
        QFETCH(QString, variante);
        QFETCH(QString, titulo);
        QFETCH(int, campos);
        QFETCH(int, tamanho);
        // The title depends on table and type, the layout below on table and variant; neither
        // lookup takes the third value.
        QCOMPARE(TituloArquivoIN86(tabela, tipo), titulo);
        const LayoutIN86* l = LayoutListagem(tabela, variante);
        // An unknown table gives a null pointer, which counts as 0 fields and length 0 to match
        // its row.
        QCOMPARE(l ? int(l->campos.size()) : 0, campos);
        QCOMPARE(l ? l->tamanho() : 0, tamanho);
    }

    void layoutLine() {
        const LayoutIN86* l = LayoutListagem(u"QZCexExp"_s, {});
        QVERIFY(l);
        QCOMPARE(LinhaLayout(l->campos.first()),
                 u"|  1   |Modelo do Documento               |    1|    2|        2|    C         |"_s);
        const LayoutIN86* item = LayoutListagem(u"QZCadastroItem"_s, {});
        const QString linha = LinhaLayout(item->campos.at(1));
        // size() counts UTF-16 units, so the accented letter counts once and the line keeps its 80
        // columns. The label checked next has 34 characters and fills its cell exactly, bar to
        // bar.
        QCOMPARE(linha.size(), 80);
        QVERIFY(linha.contains(u"|Código da Merc./Prod./Insumo/Serv.|"_s));
    }

    void listingName_data() {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QString>("listagem");
        QTest::newRow("extension") << "/in86/PART.TXT" << "/in86/PART.lst";
        QTest::newRow("none") << "/in86/PART" << "/in86/PART.lst";
        // The last dot belongs to the folder, so the extension may only be sought after the last
        // separator; otherwise the result would be /d/a.lst.
        QTest::newRow("dotted folder") << "/d/a.v2/X" << "/d/a.v2/X.lst";
        // The backslash must count as a separator on every platform, not just on Windows.
        QTest::newRow("windows dotted folder") << "C:\\IN86.V2\\PART" << "C:\\IN86.V2\\PART.lst";
        QTest::newRow("blanks around") << "  /x/y.z.txt " << "/x/y.z.lst";
    }
    void listingName() {
        QFETCH(QString, arquivo);
        QFETCH(QString, listagem);
        QCOMPARE(NomeArquivoListagem(arquivo), listagem);
    }

    void periodAndCountry() {
        QCOMPARE(PeriodoListagem(u"01012024"_s, u"31012024"_s), u"01/01/2024 até 31/01/2024"_s);
        // Empty dates leave both sides blank, without stray slashes.
        QCOMPARE(PeriodoListagem({}, {}), u" até "_s);
        for (const char* p : {"BRASIL", " brasil ", "BR", "Br"}) QVERIFY(ParticipanteBrasileiro(QString::fromLatin1(p)));
        // The whole text must match: BRA lies between the two accepted forms and is still foreign,
        // as is an empty country.
        for (const char* p : {"", "ESTADOS UNIDOS", "BRA"}) QVERIFY(!ParticipanteBrasileiro(QString::fromLatin1(p)));
        // Letters beyond ASCII are compared in upper case: a long s is an S, an accent stays.
        QVERIFY(ParticipanteBrasileiro(u"bra\u017Fil"_s));
        QVERIFY(!ParticipanteBrasileiro(u"BR\u00C1SIL"_s));
    }

    // The state/country rules read their columns by name whatever case the query gives them;
    // a row without the country is a foreign participant's with blanks.
    void stateOrCountryByColumnName_data() {
        QTest::addColumn<QStringList>("colunas");
        QTest::addColumn<QStringList>("valores");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("Brazilian") << QStringList{u"UF"_s, u"PAIS"_s} << QStringList{u"SP"_s, u"BRASIL"_s}
                                   << u"SP"_s + QString(20, u' ');
        // The expected 22 characters are 2 of state and 20 of country. A foreign participant loses
        // the state even when the row has one: two blanks, CHILE and 15 blanks.
        QTest::newRow("foreign") << QStringList{u"UF"_s, u"PAIS"_s} << QStringList{u"SP"_s, u"CHILE"_s}
                                 << u"  CHILE"_s + QString(15, u' ');
        QTest::newRow("lower-case columns") << QStringList{u"uf"_s, u"pais"_s} << QStringList{u"RJ"_s, u"br"_s}
                                            << u"RJ"_s + QString(20, u' ');
        QTest::newRow("no country column") << QStringList{u"UF"_s} << QStringList{u"SP"_s} << QString(22, u' ');
    }
    void stateOrCountryByColumnName() {
        QFETCH(QStringList, colunas);
        QFETCH(QStringList, valores);
        QFETCH(QString, esperado);
        QSqlRecord r;
        r.append(QSqlField(u"CODPARTICIPANTE"_s));
        r.setValue(0, u"00000000000001"_s);
        for (qsizetype i = 0; i < colunas.size(); ++i) {
            r.append(QSqlField(colunas.at(i)));
            // Index 0 is taken by CODPARTICIPANTE, so the columns under test start at 1.
            r.setValue(int(i) + 1, valores.at(i));
        }
        const MontadorRegistro m = MontadorParticipantes();
        // Twice: the second row finds the columns where the first one found them.
        for (int vez = 0; vez < 2; ++vez) QCOMPARE(m.monta(r).mid(234, 22), esperado);
    }
};

// Stays inside the namespace so that the class name resolves unqualified. The .moc include below
// must follow the class, because a Q_OBJECT class defined in a .cpp gets its meta-object code from
// there.
VEXQZ_TEST_GUILESS_MAIN(tst_in86_layouts)

}  // namespace in_tst_in86_layouts
#include "tst_in86_layouts.moc"
