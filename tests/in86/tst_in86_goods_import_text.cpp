// VEXQZ_BOTH_BACKENDS
// The goods-note text imports: for each layout a valid line stored as the register keeps it
// and a line of each refusal with its message, line number and value; the line imports also
// refuse a line without its header or disagreeing with it, and read the earlier positions for
// notes emitted before 2003. A file imported twice leaves the same rows.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "common/Session.h"
#include "common/Valor.h"
#include "in86/goods_notes/ImportacaoNotasTexto.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_in86_goods_import_text {
using namespace vexqz;
using namespace vexqz::in86;
using namespace Qt::StringLiterals;

namespace {

// Valid lines of each layout: the own exit 1001 and the distributor's note 45678 with their
// first lines (the own line's CFOP typed with its dot).
const QString kCabecalhoProprio =
    u"S551    0010012026110500000000000001202611050000000000034000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000340000              RODOVIARIO     0000000000000300000000000000150CAIXA     0000000000076050000000000000750000CIFFGH2J34        N1ENTREGA PROGRAMADA PEDIDO 8812               "_s;
// This layout has no leading S or E, so its first fields sit one position earlier than in the own
// header: the number starts at 8 instead of 9, the emission date at 14 instead of 15.
const QString kCabecalhoTerceiro =
    u"011    0456782026110800000000000002202611090000000000040000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000400000              1COMPRA PARA REVENDA                          "_s;
// Repeats the series, number and emission date of kCabecalhoProprio, since a line is refused when
// these disagree with the stored header. The line is 297 characters long and its last one is the
// movement indicator.
const QString kItemProprio =
    u"S551    00100120261105001PROD0001                                                         5.105102011006302100000000000100000PCT000000000000025000000000000025000000000000000000000300000000000000000000000000000000000000000010180000000000000250000000000000000450000000000000000000000000000000000000S"_s;
// Carries the participant's 14 characters after the emission date but no type letter, so later
// fields sit 13 positions further on than in the own line: the movement indicator is at 310
// instead of 297.
const QString kItemTerceiro =
    u"011    0456782026110800000000000002001PROD0001                                                         11021102011006302100000000000200000PCT000000000000020000000000000040000000000000000000000300000000000000000000000000000000000000000010120000000000000400000000000000000480000000000000000000000000000000000000S"_s;

// Overwrites texto.size() characters from a position counted from 1, as the layouts count. The
// length stays the same while the text fits inside the line, so the other fields do not move. The
// line is taken by value, which leaves the shared constants intact.
QString troca(QString linha, int posicao, const QString& texto) { return linha.replace(posicao - 1, texto.size(), texto); }

// Maps the two-letter code used in the test rows to a layout. An unknown code falls through to the
// third-party lines, as it does in base(), so both functions must be kept in step when a code is
// added.
LayoutImportacao layout(const QString& nome) {
    if (nome == u"PM"_s) return LayoutImportacaoNotasProprias();
    if (nome == u"TM"_s) return LayoutImportacaoNotasTerceiros();
    if (nome == u"PI"_s) return LayoutImportacaoItensProprios();
    return LayoutImportacaoItensTerceiros();
}
QString base(const QString& nome) {
    if (nome == u"PM"_s) return kCabecalhoProprio;
    if (nome == u"TM"_s) return kCabecalhoTerceiro;
    if (nome == u"PI"_s) return kItemProprio;
    return kItemTerceiro;
}

// Blank-padded to eight characters. The same value is fixed on import and bound in the selects, so
// both sides compare equal.
const QString kU1 = u"0001    "_s;

}  // namespace

class tst_in86_goods_import_text : public QObject {
    Q_OBJECT
    test::TestDb m_db;
    // Belongs to the test object, so the files written by arquivo() last for the whole run and are
    // removed with it.
    QTemporaryDir m_dir;

    // Writes the lines to a new file and returns its path. The static counter gives every call its
    // own name, also across data rows. Latin-1 keeps one byte per character; in UTF-8 an accented
    // letter would take two and shift the byte positions after it. The QFile closes on return,
    // before the importer opens the path.
    QString arquivo(const QStringList& linhas) {
        static int n = 0;
        const QString c = m_dir.path() + u"/notas%1.txt"_s.arg(++n);
        QFile f(c);
        f.open(QIODevice::WriteOnly);
        for (const QString& l : linhas) f.write(l.toLatin1() + "\r\n");
        return c;
    }
    // Runs one import with a fresh importer and a fresh file. The unit code is not in the text
    // lines and is supplied as a fixed column. Refusal messages go to log when one is given and
    // are dropped otherwise.
    ResultadoImportacaoTexto importa(const QString& nome, const QStringList& linhas, QStringList* log = nullptr) {
        ImportadorTextoIN86 imp(layout(nome));
        imp.fixos << qMakePair(u"CODIGOUNIDADE"_s, QVariant(kU1));
        imp.ocorrencia = [log](const QString& t) {
            if (log) *log << t;
        };
        return imp.importa(arquivo(linhas));
    }
    // Returns the value as text. Numeric columns are converted back by the callers, with toInt or
    // Valor, so that the comparison does not depend on how a backend prints them.
    static QString coluna(const QString& sql, const QVariantList& p = {}) { return gBancoDados().scalar(sql, p).toString(); }

private slots:
    // Qt Test calls this before each test function and each data row, so every case starts with
    // both headers imported. A failed comparison here keeps the case from running.
    void init() {
        VEXQZ_OPEN_TEST_DB(m_db, true);
        // The selects filter on company 01 while importa() fixes only the unit, so the company is
        // set before the first import.
        gSessao().gCodigoEmp = u"01"_s;
        DialogService::install(new ScriptedDialogService);
        // The headers the line layouts check against, as the header layouts store them.
        QCOMPARE(importa(u"PM"_s, {kCabecalhoProprio}).gravadas, qint64(1));
        QCOMPARE(importa(u"TM"_s, {kCabecalhoTerceiro}).gravadas, qint64(1));
    }
    void cleanup() { DialogService::install(nullptr); }

    // Each row spoils one field of a valid line. The position is counted from 1 in that row's own
    // layout, and the values must be streamed in the order of the columns declared here.
    void refusals_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("posicao");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");  // without "Linha 1. Valor: ..."
        QTest::addColumn<QString>("valor");     // the value shown; empty: none
        // Shared ending for the messages that use the masculine form; the others are written out
        // whole. It stops before the line number, which refusals() appends.
        const QString fim = u" inválido, registro não será aceito. Linha "_s;
        auto linha = [](const char* n, const QString& l, int p, const QString& t, const QString& m, const QString& v) {
            QTest::newRow(n) << l << p << t << m << v;
        };
        linha("own header: type", u"PM"_s, 1, u"X"_s, u"Tipo de Nota Fiscal"_s + fim, u"X"_s);
        linha("own header: blank model", u"PM"_s, 2, u"  "_s, u"Modelo de Documento"_s + fim, u"  "_s);
        // A sign is refused although the text would convert to an integer. Leading blanks are
        // accepted, as storedValues() shows.
        linha("own header: signed number", u"PM"_s, 9, u"-01001"_s, u"Número de Nota Fiscal"_s + fim, u"-01001"_s);
        // Eight digits are not enough: the date must also exist in the calendar.
        linha("own header: day 31 of November", u"PM"_s, 15, u"20261131"_s,
              u"Data de Emissão inválida, registro não será aceito. Linha "_s, u"20261131"_s);
        // Zeros are not taken as an absent exit date.
        linha("own header: exit date zeros", u"PM"_s, 37, u"00000000"_s,
              u"Data de Saída/Entrada inválida, registro não será aceito. Linha "_s, u"00000000"_s);
        linha("own header: decimal mark in an amount", u"PM"_s, 45, u"0000000000003400,"_s,
              u"Valor Total de Mercadoria"_s + fim, u"0000000000003400,"_s);
        linha("own header: sign in the note total", u"PM"_s, 164, u"+0000000000340000"_s,
              u"Valor Total da Nota Fiscal"_s + fim, u"+0000000000340000"_s);
        // The text covers 16 of the field's 17 characters. The last zero comes from the valid
        // line, so the value shown is one character longer than the text typed.
        linha("own header: letters in the volumes", u"PM"_s, 224, u"00000000000001A0"_s,
              u"Quantidade de Volumes"_s + fim, u"00000000000001A00"_s);
        // A blank amount is refused, not read as zero.
        linha("own header: blank weight", u"PM"_s, 251, QString(17, u' '), u"Peso Bruto"_s + fim, QString(17, u' '));
        linha("own header: cancellation", u"PM"_s, 303, u"X"_s, u"Indicador de Cancelamento"_s + fim, u"X"_s);
        linha("own header: invoicing", u"PM"_s, 304, u"3"_s, u"Tipo de Fatura"_s + fim, u"3"_s);
        linha("third header: letters in the entry date", u"TM"_s, 36, u"2026A109"_s,
              u"Data de Entrada inválida, registro não será aceito. Linha "_s, u"2026A109"_s);
        linha("third header: number", u"TM"_s, 8, u"04567X"_s, u"Número de Nota Fiscal"_s + fim, u"04567X"_s);
        linha("third header: IPI", u"TM"_s, 129, u"00000000000000-10"_s, u"Valor Total de IPI"_s + fim,
              u"00000000000000-10"_s);
        linha("third header: invoicing", u"TM"_s, 194, u" "_s, u"Tipo de Fatura"_s + fim, u" "_s);
        linha("own line: no header", u"PI"_s, 9, u"009999"_s,
              u"Número de Nota Fiscal inválido, ou não cadastrada, registro não será aceito. Linha "_s, u"009999"_s);
        // The number 001001 exists, but only as a note of type S, so the header search with type E
        // finds nothing. The message shows the number, not the type.
        linha("own line: header of the other type", u"PI"_s, 1, u"E"_s,
              u"Número de Nota Fiscal inválido, ou não cadastrada, registro não será aceito. Linha "_s, u"001001"_s);
        // The header holds "1" padded to five characters, and "001" is a different series. A null
        // QString marks a message that has no value part.
        linha("own line: series differs from the header", u"PI"_s, 4, u"001  "_s,
              u"Divergência entre Dados do Arquivo Mestre/Item, registro não será aceito. Linha "_s, QString());
        linha("own line: line number", u"PI"_s, 23, u"0A1"_s,
              u"Número de Linha inválida, registro não será aceito. Linha "_s, u"0A1"_s);
        // Blanking the code is enough because the valid line already has no description. The value
        // shown is both fields together, 20 + 45 = 65 blanks.
        linha("own line: neither goods code nor description", u"PI"_s, 26, QString(20, u' '),
              u"Código da Mercadoria ou Descrição deverão ser informadas, registro não será aceito. Linha "_s,
              QString(65, u' '));
        linha("own line: quantity", u"PI"_s, 109, u"0000000000010000-"_s,
              u"Quantidade inválida, registro não será aceito. Linha "_s, u"0000000000010000-"_s);
        linha("own line: IPI indicator", u"PI"_s, 180, u"4"_s, u"Indicador de tributação de IPI"_s + fim, u"4"_s);
        linha("own line: ICMS rate", u"PI"_s, 224, u"18,00"_s, u"Aliquota de ICMS"_s + fim, u"18,00"_s);
        linha("own line: movement", u"PI"_s, 297, u"X"_s,
              u"Indicador de Mov. de Material inválido, registro não será aceito. Linha "_s, u"X"_s);
        linha("third line: blank participant", u"TI"_s, 22, QString(14, u' '),
              u"Código de Participante inválido, ou NF não cadastrada, registro não será aceito. Linha "_s,
              QString(14, u' '));
        linha("third line: another participant", u"TI"_s, 22, u"00000000000009"_s,
              u"Código de Participante inválido, ou NF não cadastrada, registro não será aceito. Linha "_s,
              u"00000000000009"_s);
        // One day before the header's 20261108. The participant and number still match, so the
        // refusal is for disagreement and not for a missing note.
        linha("third line: emission date differs from the header", u"TI"_s, 14, u"20261107"_s,
              u"Divergência entre Dados do Arquivo Mestre/Item, registro não será aceito. Linha "_s, QString());
        linha("third line: IPI rate with a letter", u"TI"_s, 194, u"0A500"_s, u"Aliquota de IPI"_s + fim, u"0A500"_s);
        // This layout's message has no space after "Mov.", unlike the own line's. The comparison
        // is exact, so the two texts cannot be merged.
        linha("third line: movement", u"TI"_s, 310, u" "_s,
              u"Indicador de Mov.de Material inválido, registro não será aceito. Linha "_s, u" "_s);
    }
    void refusals() {
        QFETCH(QString, nome);
        QFETCH(int, posicao);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        QFETCH(QString, valor);
        QStringList log;
        const ResultadoImportacaoTexto r = importa(nome, {troca(base(nome), posicao, texto)}, &log);
        QCOMPARE(r.gravadas, qint64(0));
        // Tests for null, not for empty: an empty but non-null value would still expect the
        // "Valor: " part.
        const QString esperado = valor.isNull() ? mensagem + u"1"_s : mensagem + u"1. Valor: "_s + valor;
        // QStringList::contains compares whole entries, so the message must match to the last
        // character. The full log is printed on failure.
        QVERIFY2(log.contains(esperado), qPrintable(log.join(u'\n')));
    }

    // The valid lines as the registers keep them; a second import leaves the same rows.
    void storedValues() {
        QCOMPARE(coluna(u"SELECT OBSERVACAO FROM QZFisNFPJM WHERE CODIGOEMP = '01' AND CODIGOUNIDADE = ? AND TIPO = 'S' "
                        "AND NUMERO = '001001'"_s, {kU1}),
                 u"ENTREGA PROGRAMADA PEDIDO 8812"_s.leftJustified(45));
        QCOMPARE(coluna(u"SELECT QUANTIDADEVOL FROM QZFisNFPJM WHERE CODIGOEMP = '01' AND CODIGOUNIDADE = ? "
                        "AND TIPO = 'S' AND NUMERO = '001001'"_s, {kU1}).toInt(), 150);
        QCOMPARE(Valor::fromVariant(coluna(u"SELECT PESOBRUTO FROM QZFisNFPJM WHERE CODIGOEMP = '01' "
                                           "AND CODIGOUNIDADE = ? AND TIPO = 'S' AND NUMERO = '001001'"_s, {kU1}))
                     .toPlain(3),
                 u"760.500"_s);
        // A number typed with blanks is kept zero-filled, so it replaces the same note.
        QCOMPARE(importa(u"PM"_s, {troca(kCabecalhoProprio, 9, u"  1001"_s)}).gravadas, qint64(1));
        // The pattern matches both "001001" and "  1001", so a second row stored with blanks would
        // be counted as well.
        QCOMPARE(coluna(u"SELECT COUNT(*) FROM QZFisNFPJM WHERE CODIGOEMP = '01' AND CODIGOUNIDADE = ? "
                        "AND NUMERO LIKE '%1001%'"_s, {kU1}).toInt(), 1);

        QCOMPARE(importa(u"PI"_s, {kItemProprio}).gravadas, qint64(1));
        // The placeholder %1 takes the column name, which cannot be a bound parameter; the unit
        // stays bound.
        const QString item = u"SELECT %1 FROM QZFisNFPJI WHERE CODIGOEMP = '01' AND CODIGOUNIDADE = ? AND TIPO = 'S' "
                             "AND NUMERO = '001001' AND LINHA = '001'"_s;
        // The typed "5.10" loses its dot and is padded back to the four characters of the column.
        QCOMPARE(coluna(item.arg(u"CFOP"_s), {kU1}), u"510 "_s);
        QCOMPARE(Valor::fromVariant(coluna(item.arg(u"VALORUNITARIO"_s), {kU1})).toPlain(2), u"25.00"_s);
        QCOMPARE(Valor::fromVariant(coluna(item.arg(u"ALIQUOTAICMS"_s), {kU1})).toPlain(2), u"18.00"_s);
        QCOMPARE(coluna(item.arg(u"MOVFISICOMERC"_s), {kU1}), u"S"_s);
        QCOMPARE(importa(u"TI"_s, {kItemTerceiro}).gravadas, qint64(1));
        const QStringList dupla{kItemTerceiro, kItemTerceiro};
        // The result counts accepted lines, not rows: both copies count, yet they replace the row
        // from the import above and only one remains.
        QCOMPARE(importa(u"TI"_s, dupla).gravadas, qint64(2));
        QCOMPARE(coluna(u"SELECT COUNT(*) FROM QZFisNFTrI WHERE CODIGOEMP = '01' AND CODIGOUNIDADE = ? "
                        "AND NUMERO = '045678' AND LINHA = '001'"_s, {kU1}).toInt(), 1);
    }

    // A note emitted before 2003 is read with the earlier positions (CFOP of 3): its line of
    // 296 characters is taken, one of 296 dated later lacks its movement indicator.
    void earlierPeriodPositions() {
        QStringList log;
        // Must run while the header still has its 2026 date; after the next import this line would
        // disagree with it. Position 297 lies past the end, so the value in the message is empty.
        QCOMPARE(importa(u"PI"_s, {kItemProprio.left(296)}, &log).gravadas, qint64(0));
        QVERIFY2(log.contains(u"Indicador de Mov. de Material inválido, registro não será aceito. Linha 1. Valor: "_s),
                 qPrintable(log.join(u'\n')));
        // Replaces the header stored by init() with one dated 2002, because the line below must
        // carry the same emission date as its header.
        QCOMPARE(importa(u"PM"_s, {troca(troca(kCabecalhoProprio, 15, u"20021231"_s), 37, u"20021231"_s)}).gravadas,
                 qint64(1));
        // The CFOP typed "5.10" loses its dot and the line one character: 296 in all.
        const QString de2002 = troca(kItemProprio, 15, u"20021231"_s).remove(91, 1);
        // The removal index counts from 0, so 91 is position 92, the dot of the CFOP at 91 to 94.
        // Everything after it moves one place left, and the movement indicator goes from 297 to
        // 296.
        QCOMPARE(de2002.size(), 296);
        QCOMPARE(importa(u"PI"_s, {de2002}).gravadas, qint64(1));
        const QString item = u"SELECT %1 FROM QZFisNFPJI WHERE CODIGOEMP = '01' AND CODIGOUNIDADE = ? AND TIPO = 'S' "
                             "AND NUMERO = '001001' AND LINHA = '001'"_s;
        QCOMPARE(coluna(item.arg(u"CFOP"_s), {kU1}), u"510 "_s);
        // Shows that the earlier positions were used: this field is read from 94. Read from 95, as
        // in the later layout, it would give "102011".
        QCOMPARE(coluna(item.arg(u"NATUREZAOPER"_s), {kU1}), u"510201"_s);
        QCOMPARE(coluna(item.arg(u"MOVFISICOMERC"_s), {kU1}), u"S"_s);
    }
};

VEXQZ_TEST_MAIN(tst_in86_goods_import_text)

}  // namespace in_tst_in86_goods_import_text
#include "tst_in86_goods_import_text.moc"
