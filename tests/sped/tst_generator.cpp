// EFD-Contribuições writer and its window: golden files of the main option combinations,
// block 9 and every X990 against the file's own lines, the value forms, the window's
// validation, and runs that fail without leaving a file under the chosen name. Runs on both
// backends (VEXQZ_BOTH_BACKENDS).
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QTemporaryDir>
#include <QtTest>
#include <initializer_list>
#include <memory>
#include <utility>

#include "common/Dates.h"
#include "common/Session.h"
#include "common/Valor.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/MaskedEdit.h"
#include "sped/generator/ConfereArquivoSped.h"
#include "sped/generator/CursorSped.h"
#include "sped/generator/GeradorSped.h"
#include "sped/generator/LinhaSped.h"
#include "sped/generator/frmMovQZSpc.h"
#include "shell/WindowRegistry.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace vexqz {
// Declared by hand because this test takes the function from no header. initTestCase calls it
// once, before janelaGeraArquivo asks WindowRegistry for windows by menu name; without that call
// the registry would have no entry from this module to create.
void register_sped_generator_windows();
}

namespace in_tst_generator {
// The fixture: a small company for the EFD-Contribuições tests: two establishments with
// goods notes (one cancelled, one of model 65, one received from the month before, one
// entered after the period), service notes, an energy and a transport document, other
// operations, asset credits, withholdings, credit apuração and CPRB, all in November 2026,
// and a participant used by documents of both establishments. Communication documents,
// which only the layout from 04/2025 writes, give a third establishment its only movement,
// a participant, a text and an account no other document uses.
using namespace vexqz;
using namespace vexqz::test;

namespace fixture {

// Builds one parameterised INSERT from column and value pairs, so each fixture row reads as a
// small table of names. Columns left out of the list are not mentioned in the statement and take
// whatever the table defines for them. Table and column names go into the SQL text as they are and
// must therefore be constants of the test; only the values are bound.
inline void insere(const QString& tabela, std::initializer_list<std::pair<const char*, QVariant>> colunas) {
    QStringList nomes, marcas;
    QVariantList valores;
    for (const auto& [nome, valor] : colunas) {
        // The three lists grow together, one entry per pair, which keeps the n-th mark and the
        // n-th bound value on the n-th column name.
        nomes << QString::fromLatin1(nome);
        marcas << QStringLiteral("?");
        valores << valor;
    }
    // The three texts are replaced in a single arg call, so a percent sign inside one of them
    // would not be taken as a place marker for the next. Two columns A and B, for instance, give
    // "INSERT INTO T (A,B) VALUES (?,?)".
    gBancoDados().execute(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, nomes.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
        valores);
}

// Fills a text with blanks to the width of a fixed-width column and cuts it when longer, because
// the last argument asks for truncation. pad("0001", 8) gives "0001" and four blanks, and an empty
// text gives n blanks. Keys must be padded to the same width in a note and in its lines, or the
// comparisons between the two tables may miss.
inline QString pad(const QString& t, int n) { return t.leftJustified(n, QLatin1Char(' '), true); }

// An NF-e access key of São Paulo with its check digit: issuer CNPJ (or CPF, zero-filled
// to 14), model, series 1, number, normal issue.
inline QString chaveNFe(const QString& aamm, const QString& emitente, const QString& modelo, const QString& numero) {
    // The pieces add up to 43 characters: 2 for the state, 4 for year and month, 14 for the
    // issuer, 2 for the model, 3 for the series, 9 for the number, 1 for the issue type and 8 for
    // the numeric code. The code is the note number again, so the same arguments give the same
    // key.
    const QString k43 = QStringLiteral("35") + aamm + ZerosEsquerda(emitente, 14) + modelo + QStringLiteral("001") +
                        ZerosEsquerda(numero, 9) + QStringLiteral("1") + ZerosEsquerda(numero, 8);
    // The digit is modulo 11 with weights 2 to 9 repeating from the right. For note 000000101 of
    // unit 0001, issued in 2611, the weighted sum is 477; 477 leaves 4 when divided by 11, and 11
    // minus 4 gives 7, the final digit that conferencia_data looks for in the golden file.
    return k43 + QString::number(DigitoChaveAcesso(k43));
}

// base × rate / 100, to the cent.
inline QString imposto(const QString& base, const QString& aliquota) {
    // Both texts must be numbers with a decimal point, since the results of parse are dereferenced
    // without a test. The product is rounded once, after the division: 234.5 at 1.65 gives 3.86925
    // and so 3.87, while 99.99 at 0.6501 gives 0.65.
    const Valor v = *Valor::parse(base) * *Valor::parse(aliquota) / Valor::fromInt(100);
    return v.arredondado(2).toPlain(2);
}

// Who issued a goods note: the unit for its own notes, else the participant.
inline QString emitente(const QString& unidade, const QString& tipo, const QString& part, const QString& propria) {
    // The issuer goes into the access key, so it has to be the party that really issued the note:
    // an outgoing note (S), or an incoming one marked as the company's own (P), carries the CNPJ
    // of the establishment.
    if (tipo == QLatin1String("S") || propria == QLatin1String("P"))
        return unidade == QLatin1String("0001") ? QStringLiteral("12345678000195") : QStringLiteral("12345678000276");
    // These are the documents that criaFixture stores for F00001 and C00001. The one of F00001 is
    // a CPF kept without its leading zeros; chaveNFe fills it to fourteen, giving 00000123456797.
    return part == QLatin1String("F00001") ? QStringLiteral("123456797") : QStringLiteral("33444555000181");
}

// The goods-note key and the values every note of the fixture shares; the tax totals are
// the sums of the lines (totalizaNotas).
inline void notaMercadoria(const QString& unidade, const QString& tipo, const QString& modelo, const QString& part,
                           const QString& numero, const QString& status, const QString& emissao, const QString& entSai,
                           const QString& total, const QString& propria = QStringLiteral("T")) {
    // The year and month of the key come from the issue date, not from the entry date: note
    // 000005001, issued on 20261028 and entered on 20261102, has 2610 in its key. The ICMS, PIS
    // and Cofins totals start at zero and stay there until totalizaNotas runs, which
    // linhasDeCadaNota does not ask for.
    insere("QZSFisNFPrM", {{"CODIGOEMP", "01"}, {"CODIGOUNIDADE", pad(unidade, 8)}, {"TIPONOTA", tipo},
                           {"MODELONOTA", modelo}, {"CODPARTICIPANTE", pad(part, 14)}, {"NUMERO", numero},
                           {"SERIE", pad("1", 3)}, {"PROPRIATERCEIRO", propria}, {"STATUS", status},
                           {"DATAEMISSAO", emissao}, {"DATAENTSAI", entSai},
                           {"CODNFSE", chaveNFe(emissao.mid(2, 4), emitente(unidade, tipo, part, propria), modelo, numero)},
                           {"VALORTOTAL", total}, {"TIPOPAGAMENTO", "0"}, {"VALORTOTALDESC", "0"},
                           {"VALORABATNTRIB", "0"}, {"VALORTOTALMERC", total}, {"TIPOFRETE", "9"},
                           {"VALORTOTALFRETE", "0"}, {"VALORTOTALSEG", "0"}, {"VALORTOTALDESP", "0"},
                           {"BASECALCICMS", total}, {"VALORTOTICMS", "0"}, {"BASECALCICMSST", "0"},
                           {"VALORTOTICMSST", "0"}, {"VALORTOTIPI", "0"}, {"VALORTOTPIS", "0"},
                           {"VALORTOTCOFINS", "0"}, {"VALORTOTPISST", "0"}, {"VALORTOTCOFINSST", "0"}});
}

// Copies the sums of the item lines into the note headers, so that header and lines agree to the
// cent without hand-written totals. It must run after the last goods line is inserted; a line
// added later would not be counted.
inline void totalizaNotas() {
    // A correlated subquery that matches lines to their note by the seven key columns, with a
    // place left for the column to add up. COALESCE turns the null sum of a note without lines
    // into zero.
    const QString soma = QStringLiteral(
        "(SELECT COALESCE(SUM(I.%1), 0) FROM QZSFisNFPrIt I WHERE I.CODIGOEMP = QZSFisNFPrM.CODIGOEMP AND "
        "I.CODIGOUNIDADE = QZSFisNFPrM.CODIGOUNIDADE AND I.TIPONOTA = QZSFisNFPrM.TIPONOTA AND "
        "I.MODELONOTA = QZSFisNFPrM.MODELONOTA AND I.CODPARTICIPANTE = QZSFisNFPrM.CODPARTICIPANTE AND "
        "I.NUMERO = QZSFisNFPrM.NUMERO AND I.SERIE = QZSFisNFPrM.SERIE)");
    // The update has no WHERE, so it rewrites every goods note in the table. Note 000000101 with
    // lines of 1000 and 234.5 receives 222.21 of ICMS (180 + 42.21), 20.37 of PIS (16.50 + 3.87)
    // and 93.82 of Cofins (76 + 17.82).
    gBancoDados().execute(QStringLiteral("UPDATE QZSFisNFPrM SET VALORTOTICMS = %1, VALORTOTPIS = %2, VALORTOTCOFINS = %3")
                              .arg(soma.arg(QStringLiteral("VALORICMS")), soma.arg(QStringLiteral("VALORPIS")),
                                   soma.arg(QStringLiteral("VALORCOFINS"))));
}

// Stores one item line under the key of a note made by notaMercadoria; unit, type, model,
// participant and number must be the same as in that call. ICMS at 18 and Cofins at 7.6 are the
// same for each line, and what a test varies is quantity, value, CFOP, nature and the PIS rate.
inline void linhaMercadoria(const QString& unidade, const QString& tipo, const QString& modelo, const QString& part,
                            const QString& numero, const QString& linha, const QString& item, const QString& qtd,
                            const QString& unid, const QString& valor, const QString& cfop, const QString& natureza,
                            const QString& aliqPis, const QString& qtdBasePis = QStringLiteral("0"),
                            const QString& qtdAliqPis = QStringLiteral("0")) {
    // PIS by quantity, when given, replaces PIS by value; each tax is its base times its rate.
    const bool porQuantidade = qtdBasePis != QLatin1String("0");
    // When PIS goes by quantity, its base and rate by value are stored as zero, so that a line
    // carries one form of the calculation and not both. The choice compares the text with "0", so
    // callers must leave the default in place, and not write zero another way, to stay with the
    // form by value.
    const QString basePis = porQuantidade ? QStringLiteral("0") : valor;
    const QString aliqPisValor = porQuantidade ? QStringLiteral("0") : aliqPis;
    // By quantity the rate is an amount per unit, so there is no division by 100: 1000 units at
    // 0.1234 give 123.40. By value the same line of 800 at 1.65 would give 13.20, which makes a
    // mix-up of the two forms visible in the golden file.
    const QString valorPis = porQuantidade ? (*Valor::parse(qtdBasePis) * *Valor::parse(qtdAliqPis)).arredondado(2).toPlain(2)
                                           : imposto(valor, aliqPis);
    insere("QZSFisNFPrIt",
           {{"CODIGOEMP", "01"}, {"CODIGOUNIDADE", pad(unidade, 8)}, {"TIPONOTA", tipo}, {"MODELONOTA", modelo},
            {"CODPARTICIPANTE", pad(part, 14)}, {"NUMERO", numero}, {"SERIE", pad("1", 3)}, {"LINHA", linha},
            {"MERCADORIA", pad(item, 20)}, {"DESCRICAO", pad("", 100)}, {"QUANTIDADE", qtd}, {"UNIDMEDIDA", pad(unid, 6)},
            {"VALORTOTALMERC", valor}, {"VALORTOTALDESC", "0"}, {"MOVFISICOMERC", "S"}, {"STRIBICMS", "000"},
            {"CFOP", cfop}, {"NATUREZAOPER", natureza}, {"BASECALCICMS", valor}, {"ALIQICMS", "18"},
            {"VALORICMS", imposto(valor, "18")}, {"BASECALCICMSST", "0"}, {"ALIQICMSST", "0"}, {"VALORICMSST", "0"},
            {"PERIODOAPUR", "0"}, {"STRIBIPI", "99"}, {"BASECALCIPI", "0"}, {"ALIQIPI", "0"}, {"VALORIPI", "0"},
            {"STRIBPIS", "01"}, {"BASECALCPIS", basePis}, {"ALIQPIS", aliqPisValor}, {"QTDBASECALCPIS", qtdBasePis},
            {"QTDALIQPIS", qtdAliqPis}, {"VALORPIS", valorPis}, {"STRIBCOFINS", "01"}, {"BASECALCCOFINS", valor},
            {"ALIQCOFINS", "7.6"}, {"QTDBASECALCCOFINS", "0"}, {"QTDALIQCOFINS", "0"}, {"VALORCOFINS", imposto(valor, "7.6")},
            {"CODIGOCONTA", pad("3.1.01.001", 28)}});
}

// Communication documents taken: the telecom bill of the unit without other movement
// (two PIS parts, one Cofins part, a process), a bill of the head office without parts or
// key, and two the layout leaves out: one issued after the period, one of type "S".
inline void criaComunicacao() {
    // The supplier of the communication documents. In the layout up to 03/2025 no written document
    // refers to it, so its 0150 line must be missing there; trocaDePerfil expects it twice in the
    // newer layout, once under unit 0001 and once under unit 0003. The postal code is stored with
    // seven digits, without its leading zero.
    insere("QZSCadastroPJPF", {{"CODIGOEMP", "01"}, {"CODPARTICIPANTE", pad("TEL001", 14)},
                               {"RAZAOSOCIAL", pad("TELEFONICA DO BRASIL S/A", 100)}, {"CNPJCPF", "61695227000193"},
                               {"INSCESTADUAL", pad("", 14)}, {"PAIS", "BR"}, {"UF", "SP"},
                               {"MUNICIPIO", pad("SAO PAULO", 30)}, {"SUFRAMA", pad("", 9)},
                               {"ENDERECO", pad("AV ENG LUIZ CARLOS BERRINI", 60)}, {"NUMERO", pad("1376", 10)},
                               {"COMPLEMENTO", pad("", 60)}, {"BAIRRO", pad("CIDADE MONCOES", 60)}, {"CEP", "4571936"}});
    // No other document of the fixture uses this account, so its 0500 line shows that accounts are
    // gathered from communication documents too. trocaDePerfil expects it dated 30112026, with
    // group code 04 and the grade written as 00004.
    insere("QZPlanoContas", {{"CODIGOEMP", "01"}, {"CODIGOCONTA", pad("4.1.02.001", 28)},
                             {"DESCRICAO", pad("DESPESAS DE COMUNICACAO", 45)}, {"TIPOCONTA", "A"},
                             {"CONTADERESULTADO", "S"}, {"GRUPO", pad("Despesa", 20)}, {"GRAU", "4"}});
    // The PIS/Pasep and Cofins totals are those of the parts the bill of unit 0003 has; a
    // bill without parts carries none.
    auto documento = [](const QString& unidade, const QString& tipo, const QString& modelo, const QString& numero,
                        const QString& emissao, const QString& entrada, const QString& chave, const QString& texto,
                        bool comPartes = true) {
        // The PIS total 3.96 is 3.30 on the part of 200 plus 0.66 on the part of 40, both at 1.65;
        // the Cofins total 18.24 is 240 at 7.6. Changing a part below means changing these two
        // figures by hand, because totalizaNotas touches goods notes alone.
        insere("QZSFisNFCmM", {{"CODIGOEMP", "01"}, {"CODIGOUNIDADE", pad(unidade, 8)}, {"TIPONOTA", tipo},
                               {"MODELONOTA", modelo}, {"CODPARTICIPANTE", pad("TEL001", 14)}, {"NUMERO", numero},
                               {"SERIE", pad("1", 4)}, {"SUBSERIE", "   "}, {"STATUS", "00"}, {"DATAEMISSAO", emissao},
                               {"DATAENTRADA", entrada}, {"CHAVENFE", pad(chave, 44)}, {"VALORTOTAL", "250"},
                               {"VALORTOTALDESC", "10"}, {"VALORTOTALSERV", "240"}, {"VALORTOTALSERVNT", "40"},
                               {"VALORTOTALTERC", "0"}, {"VALORTOTALDESP", "20"}, {"BASECALCICMS", "200"},
                               {"VALORTOTICMS", "50"}, {"VALORTOTPIS", comPartes ? "3.96" : "0"},
                               {"VALORTOTCOFINS", comPartes ? "18.24" : "0"},
                               {"CODIGOTXTCMPL", texto}});
    };
    // One lambda serves both tax tables, which differ in the names of four columns. The rows are
    // written with type E and model 62, so it can add parts to documents of that kind and no
    // other.
    auto parte = [](const QString& unidade, const QString& numero, const char* tabela, const char* cst,
                    const QString& valor, const QString& aliquota, const QString& conta) {
        // The table name decides which set of column names is used; a name other than QZSFisNFCmDp
        // is treated as the Cofins table.
        const bool pis = QLatin1String(tabela) == QLatin1String("QZSFisNFCmDp");
        insere(tabela, {{"CODIGOEMP", "01"}, {"CODIGOUNIDADE", pad(unidade, 8)}, {"TIPONOTA", "E"}, {"MODELONOTA", "62"},
                        {"CODPARTICIPANTE", pad("TEL001", 14)}, {"NUMERO", numero}, {"SERIE", pad("1", 4)},
                        {pis ? "STRIBPIS" : "STRIBCOFINS", cst}, {"VALORTOTALMERC", valor}, {"BCCRED", "13"},
                        {pis ? "BASECALCPIS" : "BASECALCCOFINS", valor}, {pis ? "ALIQPIS" : "ALIQCOFINS", aliquota},
                        {pis ? "VALORPIS" : "VALORCOFINS", imposto(valor, aliquota)}, {"CODIGOCONTA", pad(conta, 28)}});
    };
    // Issued on 30 October and entered on 4 November. It belongs to the period although its issue
    // month is earlier, and the key keeps the issue month, 2610. It also brings text 000001 into
    // unit 0003.
    documento("0003", "E", "62", "000000777", "20261030", "20261104", chaveNFe("2610", "61695227000193", "62", "777"),
              "000001");
    // Two PIS parts with different tax situations against one Cofins part for the whole 240: the
    // two taxes are split independently, so the writer cannot pair their rows one to one.
    parte("0003", "000000777", "QZSFisNFCmDp", "50", "200", "1.65", "4.1.02.001");
    parte("0003", "000000777", "QZSFisNFCmDp", "56", "40", "1.65", "4.1.02.001");
    parte("0003", "000000777", "QZSFisNFCmDc", "50", "240", "7.6", "4.1.02.001");
    insere("QZSFisNFCmPr", {{"CODIGOEMP", "01"}, {"CODIGOUNIDADE", pad("0003", 8)}, {"TIPONOTA", "E"}, {"MODELONOTA", "62"},
                            {"CODPARTICIPANTE", pad("TEL001", 14)}, {"NUMERO", "000000777"}, {"SERIE", pad("1", 4)},
                            {"NUMEROPROC", pad("PROC-TELECOM-1", 20)}, {"ORIGEM", "1"}});
    // The null key becomes 44 blanks and the text code six, the stored forms of "none". Unit 0001
    // has no transport document, so under the newer layout this bill alone gives that unit its
    // D010 line.
    documento("0001", "E", "21", "000000778", "20261108", "20261110", QString(), "      ", false);
    // Entered in November but issued in December; and one of type "S", which never exists
    // as taken: neither is written, nor are the unused account and text of their parts.
    documento("0002", "E", "62", "000000779", "20261201", "20261128", chaveNFe("2612", "61695227000193", "62", "779"),
              "      ");
    parte("0002", "000000779", "QZSFisNFCmDp", "50", "240", "1.65", "2.1.01.001");
    documento("0002", "S", "62", "000000780", "20261115", "20261115", chaveNFe("2611", "61695227000193", "62", "780"),
              "      ");
}

// Fills the empty database in one pass: reference tables first, then documents in the order of the
// file's blocks, then the apurations. The values are tied to the golden files, so a change to
// nearly any written row calls for new golden files as well.
inline void criaFixture() {
    const QString sp = pad("SAO PAULO", 30), campinas = pad("CAMPINAS", 30), rio = pad("RIO DE JANEIRO", 30);
    // Cities are looked up by state and name. The names are padded once here and the same
    // variables are used for units and participants, so both sides hold the same text; Sao Paulo
    // comes out as 3550308 in the 0140 and 0150 lines.
    insere("GRLAMUNI", {{"UNIDADE_FEDERACAO", "SP"}, {"MUNICIPIO", sp}, {"COD_MUNIC_IBGE", "3550308"}});
    insere("GRLAMUNI", {{"UNIDADE_FEDERACAO", "SP"}, {"MUNICIPIO", campinas}, {"COD_MUNIC_IBGE", "3509502"}});
    insere("GRLAMUNI", {{"UNIDADE_FEDERACAO", "RJ"}, {"MUNICIPIO", rio}, {"COD_MUNIC_IBGE", "3304557"}});
    // The country code has four digits in the table and is written with five, 01058, as the
    // expected 0150 lines show.
    insere("GRLAPAIS", {{"PAIS", "BR"}, {"COD_PAIS_IBGE", "1058"}});
    insere("EMPRESA", {{"Codigo", "01"}, {"Nome", pad(" COMERCIAL VEXQZ TESTE LTDA", 60)}, {"ESTADO", "SP"},
                       {"CGC", "12345678000195"}, {"CIDADE", sp}, {"IES", pad("111222333444", 20)}});
    insere("UNIDADE", {{"CODIGOEMP", "01"}, {"CODIGO", pad("0001", 8)}, {"Nome", pad("MATRIZ SAO PAULO", 50)},
                       {"CGC", "12345678000195"}, {"Estado", "SP"}, {"Cidade", sp}, {"IES", pad("ISENTO", 20)},
                       {"InscMuni", pad("12345", 15)}});
    insere("UNIDADE", {{"CODIGOEMP", "01"}, {"CODIGO", pad("0002", 8)}, {"Nome", pad("FILIAL CAMPINAS", 50)},
                       {"CGC", "12345678000276"}, {"Estado", "SP"}, {"Cidade", campinas}, {"IES", pad("222333444555", 20)},
                       {"InscMuni", pad("", 15)}});
    // The state and municipal registrations are left out on purpose of the row, so they are null
    // and not blank. The 0140 line expected for this unit has empty fields in both places, which
    // covers the null case beside the padded blanks of unit 0002.
    insere("UNIDADE", {{"CODIGOEMP", "01"}, {"CODIGO", pad("0003", 8)}, {"Nome", pad("DEPOSITO CENTRAL", 50)},
                       {"CGC", "12345678000357"}, {"Estado", "SP"}, {"Cidade", sp}});
    // The company's accounting parameters. The writer needs this row: janelaFalhaNaoMostraSucesso
    // deletes it within a transaction to make a run fail after the window's validation has passed.
    insere("PARAMCONTABIL", {{"CODIGOEMP", "01"}, {"NomeContador", pad("MARIA CONTADORA", 50)},
                             {"CRCContador", pad("SP123456O7", 20)}, {"CPFContador", "12345678909"},
                             {"EmailContador", pad("maria@contab.com.br", 60)}, {"TelContador", "1133334444 "}});

    // Registers a participant with the parts that do not matter to the tests held constant, the
    // street, number and district among them. The document is padded to 14 places, so a CPF is
    // told from a CNPJ by its content and not by the column.
    auto participante = [](const QString& codigo, const QString& nome, const QString& doc, const QString& ie,
                           const QString& uf, const QString& mun) {
        insere("QZSCadastroPJPF", {{"CODIGOEMP", "01"}, {"CODPARTICIPANTE", pad(codigo, 14)}, {"RAZAOSOCIAL", pad(nome, 100)},
                                   {"CNPJCPF", pad(doc, 14)}, {"INSCESTADUAL", pad(ie, 14)}, {"PAIS", "BR"}, {"UF", uf},
                                   {"MUNICIPIO", mun}, {"SUFRAMA", pad("", 9)}, {"ENDERECO", pad("RUA DAS FLORES", 60)},
                                   {"NUMERO", pad("10", 10)}, {"COMPLEMENTO", pad("", 60)}, {"BAIRRO", pad("CENTRO", 60)},
                                   {"CEP", "1310100"}});
    };
    participante("CONT01", "ESCRITORIO CONTABIL ALFA LTDA", "11222333000181", "", "SP", sp);
    // The vertical bar in the name is the field separator of the file. It must come out as a
    // blank, giving "CLIENTE UM S/A   FILIAL RIO" with three blanks; left as it is, it would shift
    // the rest of the 0150 line by one field.
    participante("C00001", "CLIENTE UM S/A | FILIAL RIO", "33444555000181", "ISENTO", "RJ", rio);
    // Accented letters exist in ISO-8859-1 and must be kept as they are. The nine-digit document
    // is a CPF without its leading zeros, and the file has it as 00123456797.
    participante("F00001", "FORNECEDOR AÇÚCAR E CAFÉ LTDA", "123456797", "123456", "SP", campinas);
    // No document refers to this participant, so it proves that the 0150 lines come from the
    // documents of the period and not from the whole register.
    participante("P00009", "PARTICIPANTE SEM DOCUMENTO", "99888777000100", "", "SP", sp);

    insere("QZSUnidMedida", {{"UNIDMEDIDA", pad("UN", 6)}, {"DESCRICAO", pad("UNIDADE", 60)}});
    insere("QZSUnidMedida", {{"UNIDMEDIDA", pad("CX", 6)}, {"DESCRICAO", pad("CAIXA", 60)}});
    // KG is the unit of one received line and not the inventory unit of any item. It separates the
    // two sources of 0190 lines: the items alone, or the items together with the document lines.
    insere("QZSUnidMedida", {{"UNIDMEDIDA", pad("KG", 6)}, {"DESCRICAO", pad("QUILOGRAMA", 60)}});
    // The genre is derived from the first two characters of the NCM, so 96081000 gives 96, and a
    // service without NCM gets an empty genre.
    auto item = [](const QString& codigo, const QString& descr, const QString& unid, const QString& tipo,
                   const QString& ncm, const QString& lst, const QString& aliq) {
        insere("QZSCadastroItem", {{"CODIGOEMP", "01"}, {"CODIGOITEM", pad(codigo, 20)}, {"DESCRICAO", pad(descr, 80)},
                                   {"CODBARRAS", pad("", 60)}, {"UNIDMEDIDAINV", pad(unid, 6)}, {"TIPOATVITEM", tipo},
                                   {"CODNCM", ncm}, {"CODEXIPI", "   "}, {"CODGENERO", ncm.left(2)}, {"CODLST", lst},
                                   {"ALIQICMSINT", aliq}});
    };
    // The euro sign has no place in ISO-8859-1. It is here so that the writer must replace a
    // character, which janelaGeraArquivo checks through the message shown to the user.
    item("ITEM001", "CANETA AZUL €", "UN", "00", "96081000", "", "18");
    // A short NCM, filled with blanks to eight places, together with a rate that has a decimal
    // place, 12.5.
    item("ITEM002", "CAIXA DE PAPEL A4", "CX", "07", "4802    ", "", "12.5");
    item("SERV01", "MANUTENCAO DE SISTEMAS", "UN", "09", "", "0107", "0");
    insere("QZNatOperacao", {{"CODIGOEMP", "01"}, {"CODIGONTOP", "510201"}, {"DESCRICAO", pad("VENDA DE MERCADORIA", 60)}});
    insere("QZNatOperacao", {{"CODIGOEMP", "01"}, {"CODIGONTOP", "110201"}, {"DESCRICAO", pad("COMPRA PARA REVENDA", 60)}});
    insere("QZSCodCompl", {{"CODIGOEMP", "01"}, {"CODIGO", "000001"}, {"DESCRICAO", pad("INFORMACAO COMPLEMENTAR PADRAO", 60)}});
    // Accounts differ in their group and in whether they are result accounts, the two columns this
    // lambda lets vary; the type A and the grade 4 are fixed.
    auto conta = [](const QString& codigo, const QString& descr, const QString& grupo, const QString& resultado) {
        insere("QZPlanoContas", {{"CODIGOEMP", "01"}, {"CODIGOCONTA", pad(codigo, 28)}, {"DESCRICAO", pad(descr, 45)},
                                 {"TIPOCONTA", "A"}, {"CONTADERESULTADO", resultado}, {"GRUPO", pad(grupo, 20)},
                                 {"GRAU", "4"}});
    };
    conta("3.1.01.001", "RECEITA DE VENDAS", "Receita", "S");
    conta("1.1.05.001", "ESTOQUE DE MERCADORIAS", "Ativo", "N");
    conta("1.2.03.001", "MAQUINAS E EQUIPAMENTOS", "Imobilizado", "N");
    conta("2.1.01.001", "FORNECEDORES", "Passivo", "N");
    // The link from a company account to its reference account, with the CNPJ of the establishment
    // it belongs to. The next row gives the other case, where zeros stand in for a missing CNPJ.
    insere("QZSRelPlanoRef", {{"CODIGOEMP", "01"}, {"CODIGOCONTA", pad("3.1.01.001", 28)},
                              {"CODIGOCONTAREF", pad("3.01.01.01.01.01", 60)}, {"CNPJUNIDADE", "12345678000195"}});
    // A link whose unit was left blank (stored as zeros): no CNPJ_EST.
    insere("QZSRelPlanoRef", {{"CODIGOEMP", "01"}, {"CODIGOCONTA", pad("1.1.05.001", 28)},
                              {"CODIGOCONTAREF", pad("1.01.03.01.01", 60)}, {"CNPJUNIDADE", "00000000000000"}});
    // The cancelled flag lives in this table and not in the notes: a note is cancelled because its
    // status, 02, points to a row with CANCELADO S. Both rows are needed, one for each of the two
    // kinds of status the fixture uses.
    insere("QZSRFSitDoc", {{"CODIGO", "00"}, {"DESCRICAO", "Documento regular"}, {"CANCELADO", "N"}});
    insere("QZSRFSitDoc", {{"CODIGO", "02"}, {"DESCRICAO", "Documento cancelado"}, {"CANCELADO", "S"}});
    insere("QZCentroCusto", {{"CODIGOEMP", "01"}, {"CENTROCUSTO", pad("CC01", 28)}, {"DATAATUALIZACAO", "20260115"},
                             {"DESCRICAO", pad("ADMINISTRATIVO", 60)}});

    // Goods notes of unit 0001.
    notaMercadoria("0001", "S", "55", "C00001", "000000101", "00", "20261105", "20261105", "1234.5");
    // The two lines add up to the note total, 1000 + 234.5 = 1234.5. The second has a fractional
    // quantity and a tax that needs rounding, so both appear in the golden file.
    linhaMercadoria("0001", "S", "55", "C00001", "000000101", "001", "ITEM001", "10", "UN", "1000", "5102", "510201", "1.65");
    linhaMercadoria("0001", "S", "55", "C00001", "000000101", "002", "ITEM002", "2.5", "CX", "234.5", "5102", "510201", "1.65");
    // The text holds a field separator and a line break. Either one, written as stored, would
    // split the record, so the file must have a blank for each of the three characters.
    insere("QZSFisNFPrCm", {{"CODIGOEMP", "01"}, {"CODIGOUNIDADE", pad("0001", 8)}, {"TIPONOTA", "S"}, {"MODELONOTA", "55"},
                            {"CODPARTICIPANTE", pad("C00001", 14)}, {"NUMERO", "000000101"}, {"SERIE", pad("1", 3)},
                            {"CODIGO", "000001"}, {"TXTCOMPLEMTO", pad("PEDIDO 123|ABC\r\nENTREGA IMEDIATA", 500)}});
    insere("QZSFisNFPrPr", {{"CODIGOEMP", "01"}, {"CODIGOUNIDADE", pad("0001", 8)}, {"TIPONOTA", "S"}, {"MODELONOTA", "55"},
                            {"CODPARTICIPANTE", pad("C00001", 14)}, {"NUMERO", "000000101"}, {"SERIE", pad("1", 3)},
                            {"NUMEROPROC", pad("0012345-67.2026", 20)}, {"ORIGEM", "1"}});
    // Cancelled: short C100 with its complement, no items.
    notaMercadoria("0001", "S", "55", "C00001", "000000102", "02", "20261106", "20261106", "50");
    // The cancelled note does have an item in the database. Its absence from the file therefore
    // shows that the writer skips the lines because of the status, and not because there was
    // nothing to read.
    linhaMercadoria("0001", "S", "55", "C00001", "000000102", "001", "ITEM001", "1", "UN", "50", "5102", "510201", "1.65");
    insere("QZSFisNFPrCm", {{"CODIGOEMP", "01"}, {"CODIGOUNIDADE", pad("0001", 8)}, {"TIPONOTA", "S"}, {"MODELONOTA", "55"},
                            {"CODPARTICIPANTE", pad("C00001", 14)}, {"NUMERO", "000000102"}, {"SERIE", pad("1", 3)},
                            {"CODIGO", "000001"}, {"TXTCOMPLEMTO", pad("NOTA CANCELADA", 500)}});
    // Received: issued in October, entered in November.
    notaMercadoria("0001", "E", "55", "F00001", "000005001", "00", "20261028", "20261102", "800");
    // The last two arguments switch PIS to the form by quantity: 1000 × 0.1234 = 123.40. Cofins
    // stays by value, 60.80, so one line mixes the two forms. The quantity unit KG differs from
    // the item's own CX.
    linhaMercadoria("0001", "E", "55", "F00001", "000005001", "001", "ITEM002", "100", "KG", "800", "1102", "110201", "1.65",
                    "1000", "0.1234");
    // The amounts 13.2 and 60.8 are 1.65 and 7.6 per cent of the note's 800, independent of the
    // 123.40 that the item line holds for PIS.
    insere("QZSFisNFPrIm", {{"CODIGOEMP", "01"}, {"CODIGOUNIDADE", pad("0001", 8)}, {"TIPONOTA", "E"}, {"MODELONOTA", "55"},
                            {"CODPARTICIPANTE", pad("F00001", 14)}, {"NUMERO", "000005001"}, {"SERIE", pad("1", 3)},
                            {"NUMEROIMP", pad("26/1234567-8", 15)}, {"VALORPIS", "13.2"}, {"VALORCOFINS", "60.8"},
                            {"TIPOIMP", "0"}, {"NUMATODB", pad("", 20)}});
    // Received but entered in December, and a consumer note of model 65: neither is a C100.
    notaMercadoria("0001", "E", "55", "F00001", "000005002", "00", "20261125", "20261202", "300");
    // The issue date lies within the month and the entry date does not. Together with note
    // 000005001, which is the reverse case, it shows that the entry date decides for received
    // goods.
    linhaMercadoria("0001", "E", "55", "F00001", "000005002", "001", "ITEM002", "1", "CX", "300", "1102", "110201", "1.65");
    notaMercadoria("0001", "S", "65", "C00001", "000000900", "00", "20261110", "20261110", "10");
    linhaMercadoria("0001", "S", "65", "C00001", "000000900", "001", "ITEM001", "1", "UN", "10", "5102", "510201", "1.65");
    // Unit 0002: an issued note without exit date, a rate of four decimals and a blank nature.
    notaMercadoria("0002", "S", "55", "C00001", "000000201", "00", "20261120", "00000000", "99.99", "P");
    // The nature is six blanks, the stored form of "not given", so no 0400 line may be asked for
    // it. The tax is 99.99 at 0.6501, which rounds to 0.65; the file must still show the four
    // decimals of the rate.
    linhaMercadoria("0002", "S", "55", "C00001", "000000201", "001", "ITEM001", "3", "UN", "99.99", "5102", "      ", "0.6501");

    // Placed after the last goods line of the fixture, because the header totals are computed from
    // the lines that exist at this moment.
    totalizaNotas();

    // Service notes of unit 0002: one regular without conclusion date, one cancelled.
    auto notaServico = [](const QString& numero, const QString& status) {
        // The header amounts follow from 5000: 82.5 of PIS at 1.65, 380 of Cofins at 7.6, and 32.5
        // and 150 withheld. The conclusion date of eight zeros is the stored form of an empty date
        // and must not reach the file as one.
        insere("QZSFisNFSrM", {{"CODIGOEMP", "01"}, {"CODIGOUNIDADE", pad("0002", 8)}, {"TIPONOTA", "S"},
                               {"CODPARTICIPANTE", pad("C00001", 14)}, {"NUMERO", pad(numero, 60)}, {"SERIE", pad("A", 20)},
                               {"SUBSERIE", pad("", 20)}, {"STATUS", status}, {"CODNFSE", pad("ABCD1234", 60)},
                               {"DATAEMISSAO", "20261112"}, {"DATACONCLUSAO", "00000000"}, {"VALORTOTALSERV", "5000"},
                               {"VALORTOTALDESC", "0"}, {"BASECALCPIS", "5000"}, {"VALORTOTPIS", "82.5"},
                               {"VALORRETPIS", "32.5"}, {"BASECALCCOFINS", "5000"}, {"VALORTOTCOFINS", "380"},
                               {"VALORRETCOFINS", "150"}, {"VALORISS", "250"}, {"TIPOPAGAMENTO", "1"}});
        // A single line carries the whole value of its note, so header and line agree without a
        // totalling step. It is stored for the cancelled note too, which lets the file show
        // whether such lines are left out.
        insere("QZSFisNFSrIt", {{"CODIGOEMP", "01"}, {"CODIGOUNIDADE", pad("0002", 8)}, {"TIPONOTA", "S"},
                                {"CODPARTICIPANTE", pad("C00001", 14)}, {"NUMERO", pad(numero, 60)}, {"SERIE", pad("A", 20)},
                                {"LINHA", "001"}, {"SERVICO", pad("SERV01", 20)}, {"DESCRICAO", pad("SUPORTE MENSAL", 100)},
                                {"ORIGEM", "0"}, {"VALORTOTALSERV", "5000"}, {"VALORTOTALDESC", "0"}, {"CODBCCRED", "  "},
                                {"STRIBPIS", "01"}, {"BASECALCPIS", "5000"}, {"ALIQPIS", "1.65"}, {"VALORPIS", "82.5"},
                                {"STRIBCOFINS", "01"}, {"BASECALCCOFINS", "5000"}, {"ALIQCOFINS", "7.6"},
                                {"VALORCOFINS", "380"}, {"CODIGOCONTA", pad("3.1.01.001", 28)},
                                {"CENTROCUSTO", pad("CC01", 28)}});
    };
    notaServico("123", "00");
    notaServico("124", "02");
    // One payment date is empty and the other is filled, so the two must be treated separately.
    // The amounts are 1000 at 1.65 and at 7.6.
    insere("QZSFisNFSrIm", {{"CODIGOEMP", "01"}, {"CODIGOUNIDADE", pad("0002", 8)}, {"TIPONOTA", "S"},
                            {"CODPARTICIPANTE", pad("C00001", 14)}, {"NUMERO", pad("123", 60)}, {"SERIE", pad("A", 20)},
                            {"REFERENCIA", "20261115"}, {"VALORTOTALSERV", "1000"}, {"BASECALCPIS", "1000"},
                            {"VALORPIS", "16.5"}, {"DATAPAGPIS", "00000000"}, {"BASECALCCOFINS", "1000"},
                            {"VALORCOFINS", "76"}, {"DATAPAGCOFINS", "20261115"}, {"LOCALEXECUCAO", "0"}});

    // Energy document of unit 0001: issued in October, entered in November.
    const QVariant enKey[] = {"01", pad("0001", 8), "06", pad("F00001", 14), "000777777", pad("", 4)};
    // The header totals are written by hand and must equal the parts below: PIS 7.43 is 6.60 on
    // 400 plus 0.83 on 50.3, and Cofins 34.22 is 450.3 at 7.6, rounded down from 34.2228.
    insere("QZSFisNFEnM", {{"CODIGOEMP", enKey[0]}, {"CODIGOUNIDADE", enKey[1]}, {"MODELONOTA", enKey[2]},
                           {"CODPARTICIPANTE", enKey[3]}, {"NUMERO", enKey[4]}, {"SERIE", enKey[5]}, {"SUBSERIE", "   "},
                           {"STATUS", "00"}, {"DATAEMISSAO", "20261025"}, {"DATAENTRADA", "20261103"},
                           {"VALORTOTAL", "450.3"}, {"VALORTOTICMS", "81.05"}, {"VALORTOTPIS", "7.43"},
                           {"VALORTOTCOFINS", "34.22"}, {"CODIGOTXTCMPL", "      "}, {"CHAVENFE", pad("", 44)}});
    // Two PIS parts, told apart by their tax situation, against the single Cofins part that
    // follows. The values 400 and 50.3 add up to the document's 450.3.
    for (const auto& [cst, valor] : {std::pair{"50", "400"}, std::pair{"56", "50.3"}})
        insere("QZSFisNFEnDp", {{"CODIGOEMP", enKey[0]}, {"CODIGOUNIDADE", enKey[1]}, {"MODELONOTA", enKey[2]},
                                {"CODPARTICIPANTE", enKey[3]}, {"NUMERO", enKey[4]}, {"SERIE", enKey[5]}, {"STRIBPIS", cst},
                                {"BCCRED", "04"}, {"VALORTOTALMERC", valor}, {"BASECALCPIS", valor}, {"ALIQPIS", "1.65"},
                                {"VALORPIS", imposto(valor, "1.65")}, {"CODIGOCONTA", pad("1.1.05.001", 28)}});
    insere("QZSFisNFEnDc", {{"CODIGOEMP", enKey[0]}, {"CODIGOUNIDADE", enKey[1]}, {"MODELONOTA", enKey[2]},
                            {"CODPARTICIPANTE", enKey[3]}, {"NUMERO", enKey[4]}, {"SERIE", enKey[5]}, {"STRIBCOFINS", "50"},
                            {"BCCRED", "04"}, {"VALORTOTALMERC", "450.3"}, {"BASECALCCOFINS", "450.3"},
                            {"ALIQCOFINS", "7.6"}, {"VALORCOFINS", "34.22"}, {"CODIGOCONTA", pad("1.1.05.001", 28)}});
    // The process hangs on the document by the same six key values, taken from enKey so that
    // header, parts and process cannot drift apart.
    insere("QZSFisNFEnPr", {{"CODIGOEMP", enKey[0]}, {"CODIGOUNIDADE", enKey[1]}, {"MODELONOTA", enKey[2]},
                            {"CODPARTICIPANTE", enKey[3]}, {"NUMERO", enKey[4]}, {"SERIE", enKey[5]},
                            {"NUMEROPROC", pad("PROC-ENERGIA-1", 20)}, {"ORIGEM", "3"}});

    // Transport document received by unit 0002.
    const QVariant chKey[] = {"01", pad("0002", 8), "E", "57", pad("F00001", 14), "000004444", pad("1", 4)};
    // An incoming freight document with both dates in the month. Its text code 000001 is the one
    // the goods notes of unit 0001 use, so the text is needed under unit 0002 as well.
    insere("QZSFisNFChM", {{"CODIGOEMP", chKey[0]}, {"CODIGOUNIDADE", chKey[1]}, {"TIPONOTA", chKey[2]},
                           {"MODELONOTA", chKey[3]}, {"CODPARTICIPANTE", chKey[4]}, {"NUMERO", chKey[5]},
                           {"SERIE", chKey[6]}, {"SUBSERIE", "   "}, {"STATUS", "00"}, {"DATAEMISSAO", "20261118"},
                           {"DATAENTRADA", "20261119"}, {"CODCTE", pad("35261198765432000198570010000044441000044449", 44)},
                           {"TIPOCTE", "0"}, {"CODCTEREF", pad("", 44)}, {"VALORTOTAL", "320"}, {"VALORTOTALDESC", "0"},
                           {"TIPOFRETE", "1"}, {"VALORTOTALFRETE", "320"}, {"BASECALCICMS", "320"},
                           {"VALORTOTICMS", "38.4"}, {"VALORTOTNTICMS", "0"}, {"CODIGOTXTCMPL", "000001"},
                           {"CODIGOCONTA", pad("1.1.05.001", 28)}});
    // PIS and Cofins credits have a table each and the same base: 320 at 1.65 gives 5.28, and 320
    // at 7.6 gives 24.32 in the next row.
    insere("QZSFisNFChDp", {{"CODIGOEMP", chKey[0]}, {"CODIGOUNIDADE", chKey[1]}, {"TIPONOTA", chKey[2]},
                            {"MODELONOTA", chKey[3]}, {"CODPARTICIPANTE", chKey[4]}, {"NUMERO", chKey[5]},
                            {"SERIE", chKey[6]}, {"INDNATFRETE", "2"}, {"VALORTOTALMERC", "320"}, {"STRIBPIS", "50"},
                            {"BCCRED", "14"}, {"BASECALCPIS", "320"}, {"ALIQPIS", "1.65"}, {"VALORPIS", "5.28"},
                            {"CODIGOCONTA", pad("1.1.05.001", 28)}});
    insere("QZSFisNFChDc", {{"CODIGOEMP", chKey[0]}, {"CODIGOUNIDADE", chKey[1]}, {"TIPONOTA", chKey[2]},
                            {"MODELONOTA", chKey[3]}, {"CODPARTICIPANTE", chKey[4]}, {"NUMERO", chKey[5]},
                            {"SERIE", chKey[6]}, {"INDNATFRETE", "2"}, {"VALORTOTALMERC", "320"}, {"STRIBCOFINS", "50"},
                            {"BCCRED", "14"}, {"BASECALCCOFINS", "320"}, {"ALIQCOFINS", "7.6"}, {"VALORCOFINS", "24.32"},
                            {"CODIGOCONTA", pad("1.1.05.001", 28)}});
    insere("QZSFisNFChPr", {{"CODIGOEMP", chKey[0]}, {"CODIGOUNIDADE", chKey[1]}, {"TIPONOTA", chKey[2]},
                            {"MODELONOTA", chKey[3]}, {"CODPARTICIPANTE", chKey[4]}, {"NUMERO", chKey[5]},
                            {"SERIE", chKey[6]}, {"NUMEROPROC", pad("PROC-FRETE-9", 20)}, {"ORIGEM", "9"}});

    // A cancelled transport document: its identification only, without its credit line.
    const QVariant chCanc[] = {"01", pad("0002", 8), "E", "57", pad("F00001", 14), "000004445", pad("1", 4)};
    // The same key as the regular transport document except for the number, one higher, and the
    // status. The amounts are filled in so that the golden file can show they are not written for
    // a cancelled document.
    insere("QZSFisNFChM", {{"CODIGOEMP", chCanc[0]}, {"CODIGOUNIDADE", chCanc[1]}, {"TIPONOTA", chCanc[2]},
                           {"MODELONOTA", chCanc[3]}, {"CODPARTICIPANTE", chCanc[4]}, {"NUMERO", chCanc[5]},
                           {"SERIE", chCanc[6]}, {"SUBSERIE", "   "}, {"STATUS", "02"}, {"DATAEMISSAO", "20261120"},
                           {"DATAENTRADA", "20261121"}, {"CODCTE", "35261198765432000198570010000044451000044454"},
                           {"TIPOCTE", "0"}, {"CODCTEREF", pad("", 44)}, {"VALORTOTAL", "100"}, {"VALORTOTALDESC", "0"},
                           {"TIPOFRETE", "1"}, {"VALORTOTALFRETE", "100"}, {"BASECALCICMS", "100"},
                           {"VALORTOTICMS", "12"}, {"VALORTOTNTICMS", "0"}, {"CODIGOTXTCMPL", "000001"},
                           {"CODIGOCONTA", pad("1.1.05.001", 28)}});
    // This credit line exists so that there is something to leave out. If the writer stopped
    // looking at the status, 1.65 of PIS would appear under the cancelled document.
    insere("QZSFisNFChDp", {{"CODIGOEMP", chCanc[0]}, {"CODIGOUNIDADE", chCanc[1]}, {"TIPONOTA", chCanc[2]},
                            {"MODELONOTA", chCanc[3]}, {"CODPARTICIPANTE", chCanc[4]}, {"NUMERO", chCanc[5]},
                            {"SERIE", chCanc[6]}, {"INDNATFRETE", "2"}, {"VALORTOTALMERC", "100"}, {"STRIBPIS", "50"},
                            {"BCCRED", "14"}, {"BASECALCPIS", "100"}, {"ALIQPIS", "1.65"}, {"VALORPIS", "1.65"},
                            {"CODIGOCONTA", pad("1.1.05.001", 28)}});

    // Other operation, asset credits and withholdings of unit 0001.
    insere("QZSFisOuDcc", {{"CODIGOEMP", "01"}, {"CODIGOUNIDADE", pad("0001", 8)}, {"INDOPER", "0"},
                           {"CODPARTICIPANTE", pad("F00001", 14)}, {"MERCADORIA", pad("ITEM002", 20)},
                           {"DATAOPER", "20261110"}, {"VALOROPER", "1000"}, {"STRIBPIS", "50"}, {"BASECALCPIS", "1000"},
                           {"ALIQPIS", "1.65"}, {"VALORPIS", "16.5"}, {"STRIBCOFINS", "50"}, {"BASECALCCOFINS", "1000"},
                           {"ALIQCOFINS", "7.6"}, {"VALORCOFINS", "76"}, {"BCCRED", "13"}, {"ORIGEM", "0"},
                           {"CODIGOCONTA", pad("1.1.05.001", 28)}, {"CENTROCUSTO", pad("CC01", 28)},
                           {"DESCOPER", pad("ALUGUEL DE\tGALPAO", 150)}});
    insere("QZSFisOuDccP", {{"CODIGOEMP", "01"}, {"CODIGOUNIDADE", pad("0001", 8)}, {"INDOPER", "0"},
                            {"CODPARTICIPANTE", pad("F00001", 14)}, {"MERCADORIA", pad("ITEM002", 20)},
                            {"DATAOPER", "20261110"}, {"NUMEROPROC", pad("PROC-OPER-1", 15)}, {"ORIGEM", "1"}});
    // Two asset rows share one lambda because they differ in how the credit is taken: the first
    // has no acquisition month and no number of parts, the second has both. Taxes are computed
    // from the base, so 12000 gives 198.00 and 912.00.
    auto ativo = [](const QString& bc, const QString& mes, const QString& parc, int periodicidade, const QString& base) {
        insere("QZSFisOuAtd", {{"CODIGOEMP", "01"}, {"CODIGOUNIDADE", pad("0001", 8)}, {"BCCRED", bc}, {"INDENTBEM", "04"},
                               {"INDUTIL", "1"}, {"ORIGEM", "0"}, {"DATAOPER", "20261130"}, {"VALOROPER", "12000"},
                               {"VALOROPERDED", "0"}, {"STRIBPIS", "50"}, {"BASECALCPIS", base}, {"ALIQPIS", "1.65"},
                               {"VALORPIS", imposto(base, "1.65")}, {"STRIBCOFINS", "50"}, {"BASECALCCOFINS", base},
                               {"ALIQCOFINS", "7.6"}, {"VALORCOFINS", imposto(base, "7.6")}, {"CODIGOCONTA", pad("1.2.03.001", 28)},
                               {"CENTROCUSTO", pad("", 28)}, {"DESCBEM", pad("TORNO CNC", 150)}, {"MESADQUISICAO", mes},
                               {"INDPARCAAPROP", parc}, {"PERIODICIDADE", periodicidade}, {"BASECALCCREDAQ", base}});
    };
    ativo("09", "000000", "0", 0, "100");
    ativo("10", "202611", "2", 12, "12000");
    // A process of the first asset row. The link repeats the whole key, rates and periodicity
    // included, so changing a rate in the lambda above without changing it here would leave the
    // process without its asset.
    insere("QZSFisOuAtdP", {{"CODIGOEMP", "01"}, {"CODIGOUNIDADE", pad("0001", 8)}, {"BCCRED", "09"}, {"INDENTBEM", "04"},
                            {"INDUTIL", "1"}, {"ORIGEM", "0"}, {"DATAOPER", "20261130"}, {"STRIBPIS", "50"},
                            {"ALIQPIS", "1.65"}, {"STRIBCOFINS", "50"}, {"ALIQCOFINS", "7.6"}, {"INDPARCAAPROP", "0"},
                            {"PERIODICIDADE", 0}, {"NUMEROPROC", pad("PROC-ATIVO-1", 15)}, {"ORIGEMP", "9"}});
    // Two withholdings on the same day with the same code, which differ in the CNPJ alone. Of the
    // 232.5 withheld, 32.5 is PIS and 150 is Cofins; the remaining 50 belongs to neither.
    auto retencao = [](const QString& cnpj, const QString& codigo) {
        insere("QZSFisImRet", {{"CODIGOEMP", "01"}, {"CODIGOUNIDADE", pad("0001", 8)}, {"INDNATRETENCAO", "01"},
                               {"CNPJPARTICIPANTE", pad(cnpj, 14)}, {"CODIGORETENCAO", codigo}, {"DATARETENCAO", "20261120"},
                               {"INDNATRECEITA", "0"}, {"INDCONDDECL", "0"}, {"BASECALCRET", "5000"},
                               {"VALORRETENCAO", "232.5"}, {"VALORPISRET", "32.5"}, {"VALORCOFINSRET", "150"}});
    };
    retencao("33444555000181", "5952");
    // This CNPJ belongs to no registered participant, so the withholding has to be written from
    // its own row, without a 0150 line to lean on.
    retencao("98765432000198", "5952");

    // Credit apuração of November.
    insere("QZSRegAPIS", {{"CODIGOEMP", "01"}, {"REFERENCIA", "20261130"}, {"CODTRIB", "101"}, {"ORIGEM", "0"},
                          {"BASECALCPIS", "1800"}, {"ALIQPIS", "1.65"}, {"QTDBASECALCPIS", "0"}, {"QTDALIQPIS", "0"},
                          {"VALORCREDITO", "29.7"}, {"VALORAJUACRES", "0"}, {"VALORAJURED", "1.5"}, {"VALORCREDDIF", "0"},
                          {"VALORCREDDISP", "28.2"}, {"INDDESCCRED", "0"}, {"VALORCREDDESC", "28.2"}, {"SALDOCREDITO", "0"}});
    insere("QZSRegAPISd", {{"CODIGOEMP", "01"}, {"REFERENCIA", "20261130"}, {"CODTRIB", "101"}, {"BCCRED", "01"},
                           {"STPIS", "50"}, {"BASECALCPIST", "1800"}, {"BASECALCPISC", "0"}, {"BASECALCPISNC", "1800"},
                           {"BASECALCPIS", "1800"}, {"QTDBASECALCPIST", "0"}, {"QTDBASECALCPIS", "0"},
                           {"DESCCRED", pad("COMPRAS DO MES", 60)}});
    // The detail behind the reduction of 1.5 above; the two amounts have to agree. The reference
    // date of zeros is again an empty date.
    insere("QZSRegAPISa", {{"CODIGOEMP", "01"}, {"REFERENCIA", "20261130"}, {"CODTRIB", "101"}, {"CODAJCRED", "01"},
                           {"INDTIPOAJ", "0"}, {"VALORAJUSTE", "1.5"}, {"NUMERODOC", pad("", 30)},
                           {"DATAREFCRED", "00000000"}, {"DESCRICAOCRED", pad("ESTORNO", 60)}});
    // The Cofins side has no adjustment, so the credit of 136.8, which is 1800 at 7.6, is
    // available in full. The difference from the PIS row keeps one tax from passing for the other
    // in the file.
    insere("QZSRegACOF", {{"CODIGOEMP", "01"}, {"REFERENCIA", "20261130"}, {"CODTRIB", "101"}, {"ORIGEM", "0"},
                          {"BASECALCCOF", "1800"}, {"ALIQCOF", "7.6"}, {"QTDBASECALCCOF", "0"}, {"QTDALIQCOF", "0"},
                          {"VALORCREDITO", "136.8"}, {"VALORAJUACRES", "0"}, {"VALORAJURED", "0"}, {"VALORCREDDIF", "0"},
                          {"VALORCREDDISP", "136.8"}, {"INDDESCCRED", "0"}, {"VALORCREDDESC", "136.8"},
                          {"SALDOCREDITO", "0"}});
    // Unlike the PIS detail, this one has a quantity base, 250.5, beside the base by value, so a
    // fractional quantity is written at least once in this block.
    insere("QZSRegACOFd", {{"CODIGOEMP", "01"}, {"REFERENCIA", "20261130"}, {"CODTRIB", "101"}, {"BCCRED", "01"},
                           {"STCOF", "50"}, {"BASECALCCOFT", "1800"}, {"BASECALCCOFC", "0"}, {"BASECALCCOFNC", "1800"},
                           {"BASECALCCOF", "1800"}, {"QTDBASECALCCOFT", "250.5"}, {"QTDBASECALCCOF", "250.5"},
                           {"DESCCRED", pad("COMPRAS DO MES", 60)}});

    // CPRB of unit 0002: the regime month, one detail with a rate of four decimals, its
    // detail adjustment and process, and the consolidation with an adjustment.
    insere("QZSRegACPrev", {{"CODIGOEMP", "01"}, {"CODIGOUNIDADE", pad("0002", 8)}, {"MESAPURACAO", "202611"},
                            {"CODTRIB", "1"}, {"VALORRECTOT", "10000"}, {"VALORRECATV", "8000"},
                            {"VALORRECATVOUT", "2000"}, {"OBSERVACAO", pad("", 2000)}});
    // The seven key values shared by the detail, its adjustment and its process. The rate 2.5125
    // is part of the key, so it must be stored in the same form in the three tables.
    const QVariantList cprb{"01", pad("0002", 8), "20261101", "20261130", "00000010", "2.5125", pad("3.1.01.001", 28)};
    // The base is 8000 less the 500 excluded, 7500; at 2.5125 per cent that is 188.4375, rounded
    // to 188.44.
    insere("QZSFisDetCPrev", {{"CODIGOEMP", cprb[0]}, {"CODIGOUNIDADE", cprb[1]}, {"DATAINICIAL", cprb[2]},
                              {"DATAFINAL", cprb[3]}, {"CODATIVIDADE", cprb[4]}, {"ALIQUOTA", cprb[5]},
                              {"CODIGOCONTA", cprb[6]}, {"VALORRECTOT", "10000"}, {"VALORRECATV", "8000"},
                              {"VALORRECEXC", "500"}, {"BASECALCREC", "7500"}, {"VALORCONTPREV", "188.44"},
                              {"OBSERVACAO", pad("", 2000)}});
    insere("QZSFisDetCPrevD", {{"CODIGOEMP", cprb[0]}, {"CODIGOUNIDADE", cprb[1]}, {"DATAINICIAL", cprb[2]},
                               {"DATAFINAL", cprb[3]}, {"CODATIVIDADE", cprb[4]}, {"ALIQUOTA", cprb[5]},
                               {"CODIGOCONTA", cprb[6]}, {"NUMCAMPO", "07"}, {"CODDETALHE", "00000001"},
                               {"VALORRECDET", "500"}, {"OBSERVACAO", pad("VENDAS CANCELADAS", 2000)}});
    insere("QZSFisDetCPrevP", {{"CODIGOEMP", cprb[0]}, {"CODIGOUNIDADE", cprb[1]}, {"DATAINICIAL", cprb[2]},
                               {"DATAFINAL", cprb[3]}, {"CODATIVIDADE", cprb[4]}, {"ALIQUOTA", cprb[5]},
                               {"CODIGOCONTA", cprb[6]}, {"NUMEROPROC", pad("PROC-CPRB-1", 15)}, {"ORIGEMP", "1"}});
    // The consolidation starts from the 188.44 of the detail and takes off the reduction of 10,
    // which leaves 178.44. The row after it explains the same 10.
    insere("QZSRegCCPrev", {{"CODIGOEMP", "01"}, {"CODIGOUNIDADE", pad("0002", 8)}, {"MESAPURACAO", "202611"},
                            {"CODRECEITA", "298501"}, {"VALORAPUCPREV", "188.44"}, {"VALORAJUREDUC", "10"},
                            {"VALORAJUACRES", "0"}, {"VALORTOTCPREV", "178.44"}});
    insere("QZSRegCCPrevD", {{"CODIGOEMP", "01"}, {"CODIGOUNIDADE", pad("0002", 8)}, {"MESAPURACAO", "202611"},
                             {"INDAJUSTE", "0"}, {"CODAJUSTE", "01"}, {"VALORAJUSTE", "10"}, {"NUMERODOC", pad("", 80)},
                             {"OBSERVACAO", pad("AJUSTE DE REDUCAO", 2000)}, {"DATAAJUSTE", "00000000"}});
    criaComunicacao();
}

// Parameters of the fixture's month; the test changes the codes it looks at.
inline ParametrosSped parametrosFixture() {
    // The period is given as day, month and year without separators, unlike the dates in the
    // database. The dialect is not set here, since this function has no database at hand; tests
    // that need it take it from m_db.
    ParametrosSped p;
    p.empresa = QStringLiteral("01");
    p.dataInicial = QStringLiteral("01112026");
    p.dataFinal = QStringLiteral("30112026");
    // Accountant and receipt are padded to the widths the window leaves them in, so a run from a
    // test and a run from the window start from the same values.
    p.contador = pad(QStringLiteral("CONT01"), 14);
    p.recibo = pad(QString(), 41);
    p.indSitEsp = 9;
    p.indNatPJ = QStringLiteral("00");
    p.indAtiv = 2;
    p.codIncTrib = 1;
    p.codTipoCont = 1;
    p.indAproCred = 1;
    p.tipoApuracao = 9;
    // The five revenues matter for the proportional method, so zero is enough here; arquivoGolden
    // fills them for that case.
    p.rbTribMI = p.rbNaoTribMI = p.rbTribExp = p.rbCumulativa = p.rbTotal = QStringLiteral("0");
    return p;
}

}  // namespace fixture

using namespace fixture;

namespace {

// The golden files are read from the source tree, not from the build folder, so VEXQZ_SOURCE_DIR
// must be set for the run. The same path is written to when the golden files are updated.
QString golden(const QString& nome) {
    return qEnvironmentVariable("VEXQZ_SOURCE_DIR") + QStringLiteral("/tests/sped/golden/") + nome;
}

// A file that cannot be opened gives empty bytes and no error, so a caller that cares must test
// for emptiness, as comparaArquivo does with the expected side.
QByteArray le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Test rows carry a layout by name, and this turns the name back into the profile. A name that is
// not the newer one selects the layout up to 03/2025, so a mistyped name would not be reported
// here.
const LayoutSped& perfil(const QString& nome) {
    return nome == LayoutSped::aPartir202504().nome ? LayoutSped::aPartir202504() : LayoutSped::ate202503();
}

// The structural check of the written file: layout, field forms, references, counts.
void confereEstrutura(const QByteArray& arquivo, const LayoutSped& layout = LayoutSped::ate202503()) {
    // QVERIFY2 returns from this helper and not from the test that called it. The test is marked
    // as failed and goes on to its next statements.
    const QStringList faltas = ConfereArquivoSped(arquivo, layout);
    QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QLatin1Char('\n'))));
}

// The first line that differs, so a failure names it.
void comparaArquivo(const QByteArray& obtido, const QByteArray& esperado) {
    // An unreadable golden file arrives as empty bytes and would otherwise show up as a confusing
    // difference on the first line.
    QVERIFY2(!esperado.isEmpty(), "golden file missing");
    if (obtido == esperado) return;
    // The comparison by lines is for the message alone; equality was already settled on the raw
    // bytes. Lines are shown through Latin-1, the encoding of the file, so accents read correctly.
    const QList<QByteArray> a = obtido.split('\n'), b = esperado.split('\n');
    for (int i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a.at(i) != b.at(i))
            QFAIL(qPrintable(QStringLiteral("line %1: %2 <> %3").arg(i + 1).arg(QString::fromLatin1(a.at(i)),
                                                                              QString::fromLatin1(b.at(i)))));
    // Reached when the common lines are equal and one file goes on after the other ends; the two
    // counts then tell which one is longer.
    QCOMPARE(a.size(), b.size());
}

// Hidden files are listed as well, so a temporary file left behind by a failed run is seen even
// when its name starts with a dot.
QStringList arquivosDe(const QString& pasta) { return QDir(pasta).entryList(QDir::Files | QDir::Hidden); }

}  // namespace

// Qt Test runs the private slots in the order of their declaration and pairs each with the slot of
// the same name ending in _data. They share one database filled once, so a test that changes it
// must undo the change, by rollback or by deleting its rows, or later golden comparisons would
// fail. Q_OBJECT in a source file is why the moc output is included at the end.
class TstGenerator : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void textoValor_data();
    void textoValor();
    void textoCampo_data();
    void textoCampo();
    void conferencia_data();
    void conferencia();
    void chaveAcesso_data();
    void chaveAcesso();
    void registro0110_data();
    void registro0110();
    void nomeArquivo_data();
    void nomeArquivo();
    void arquivoGolden_data();
    void arquivoGolden();
    void trocaDePerfil();
    void falhaSemEmpresaPreservaArquivo();
    void falhaNoMeioNaoDeixaArquivo();
    void falhaPastaInexistente();
    void janelaValidacao_data();
    void janelaValidacao();
    void janelaGeraArquivo_data();
    void janelaGeraArquivo();
    void janelaFalhaNaoMostraSucesso();
    void janelaOrdemTab();
    void linhasDeCadaNota_data();
    void linhasDeCadaNota();
    void leituraAdiantadaDaValores_data();
    void leituraAdiantadaDaValores();
    void leituraAdiantadaFalha_data();
    void leituraAdiantadaFalha();

private:
    // Not a slot, so Qt Test does not run it as a test. It fills a window with the parameters of
    // the detailed golden file.
    void preencheJanela(frmMovQZSpc& w);
    TestDb m_db;
    // Output folder shared by the tests and removed with the object. Tests that count the files of
    // a folder use one of their own instead, because this one gathers files as the run goes on.
    QTemporaryDir m_dir;
    // Kept so that tests can queue file names and read the last message; the same object is
    // installed as the dialog service, which lets windows run without a person answering.
    ScriptedDialogService* m_dialogos = nullptr;
};

void TstGenerator::initTestCase() {
    // The order of this function matters: the database is opened before the fixture is inserted,
    // and session and dialog service are set before a window is built. A failure here makes Qt
    // Test skip the tests that follow.
    VEXQZ_OPEN_TEST_DB(m_db, false);
    criaFixture();
    gSessao().gCodigoEmp = QStringLiteral("01");
    gSessao().gDialetoSQL = m_db.settings().dialect;
    gSessao().gMatricula = QStringLiteral("TESTE");
    m_dialogos = new ScriptedDialogService;
    DialogService::install(m_dialogos);
    register_sped_generator_windows();
}

// Runs after each data row too. It drops messages and queued file names that a test did not use,
// so the next one cannot read a message or receive a path that was meant for another.
void TstGenerator::cleanup() {
    m_dialogos->clear();
    m_dialogos->files.clear();
    gSessao().gCodigoEmp = QStringLiteral("01");
}

// The expected forms: a comma as decimal sign, no thousands separator, and no trailing zeros, so
// "1.6500" becomes "1,65" and 1500.0 becomes "1500". The third column is for fields that are left
// empty when there is no amount.
void TstGenerator::textoValor_data() {
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("zeroVazio");
    QTest::newRow("decimal") << QVariant(1234.5) << "1234,5" << "1234,5";
    QTest::newRow("whole") << QVariant(1500.0) << "1500" << "1500";
    QTest::newRow("rate") << QVariant(QStringLiteral("1.6500")) << "1,65" << "1,65";
    QTest::newRow("small rate") << QVariant(0.0165) << "0,0165" << "0,0165";
    QTest::newRow("negative") << QVariant(-12.3) << "-12,3" << "-12,3";
    // Zero and null are where the two functions part: the plain form writes 0 for both, and the
    // other leaves the field empty.
    QTest::newRow("zero") << QVariant(0) << "0" << "";
    QTest::newRow("null is zero") << QVariant() << "0" << "";
}

void TstGenerator::textoValor() {
    QFETCH(QVariant, valor);
    QFETCH(QString, texto);
    QFETCH(QString, zeroVazio);
    QCOMPARE(TextoValor(valor), texto);
    QCOMPARE(ZeroComoVazio(valor), zeroVazio);
}

// Each forbidden character becomes one blank, so "A|B", carriage return, line feed, "C" gives one
// blank and then two. Blanks are removed at the end and kept in the middle, since they may be part
// of the text.
void TstGenerator::textoCampo_data() {
    QTest::addColumn<QString>("armazenado");
    QTest::addColumn<QString>("campo");
    QTest::newRow("separator and line breaks") << "A|B\r\nC" << "A B  C";
    QTest::newRow("tab") << "ALUGUEL\tDE GALPAO " << "ALUGUEL DE GALPAO";
    // Three different control characters in a row give three blanks. DEL, 0x7F, is included
    // because it lies above the printable range and a test for codes below 32 would let it
    // through.
    QTest::newRow("other control characters") << QStringLiteral("A") + QChar(0x01) + QChar(0x1F) + QChar(0x7F) + "B"
                                               << "A   B";
    QTest::newRow("accents kept") << "AÇÚCAR É CAFÉ" << "AÇÚCAR É CAFÉ";
    // A fixed-width column's padding, in a count of blanks that is not a multiple of four.
    QTest::newRow("padded column") << QStringLiteral("HISTORICO").leftJustified(150) << "HISTORICO";
    QTest::newRow("blanks inside kept") << QStringLiteral("A    B").leftJustified(11) << "A    B";
    // The break is turned into blanks and then trimmed with the padding before it. If the trimming
    // came first, two blanks would be left at the end.
    QTest::newRow("break at the end") << "NOTA 12   \r\n" << "NOTA 12";
    QTest::newRow("blanks only") << QString(9, u' ') << "";
}

void TstGenerator::textoCampo() {
    QFETCH(QString, armazenado);
    QFETCH(QString, campo);
    QCOMPARE(TextoAparado(armazenado), campo);
}

void TstGenerator::conferencia_data() {
    // One fault put into a good file, and the fault the check must name.
    QTest::addColumn<QByteArray>("de");
    // The first two columns are a text to find in the good file and its replacement; the third is
    // a part of the message expected. The searched text must be long enough for its first
    // occurrence to be the intended record.
    QTest::addColumn<QByteArray>("para");
    QTest::addColumn<QString>("falta");
    // One more separator adds an empty field, so the count goes from 1 to 2 and the line no longer
    // fits its layout.
    QTest::newRow("field missing") << QByteArray("|C001|0|") << QByteArray("|C001|0||") << "2 campos, o leiaute tem 1";
    // 31 February has the right eight digits and no such day exists, so a check of the form alone
    // would accept it.
    QTest::newRow("date") << QByteArray("|28102026|02112026|") << QByteArray("|31022026|02112026|") << "DT_DOC";
    QTest::newRow("decimal point") << QByteArray("|1234,5|0|0|0|1234,5|") << QByteArray("|1234.5|0|0|0|1234,5|")
                                   << "VL_DOC \"1234.5\"";
    // The last two digits go from 81 to 66, which breaks the check digits and leaves length and
    // characters as they were.
    QTest::newRow("CNPJ check digit") << QByteArray("|0150|C00001|CLIENTE UM S/A   FILIAL RIO|01058|33444555000181|")
                                      << QByteArray("|0150|C00001|CLIENTE UM S/A   FILIAL RIO|01058|33444555000166|")
                                      << "33444555000166 não é um CNPJ válido";
    QTest::newRow("CPF check digit") << QByteArray("|00123456797|") << QByteArray("|00123456789|")
                                     << "00123456789 não é um CPF válido";
    // The change is to the last digit of the key of note 000000101, from the computed 7 to 8.
    QTest::newRow("key check digit") << QByteArray("0000001011000001017|") << QByteArray("0000001011000001018|")
                                     << "CHV_NFE";
    // From here to the account row, a code is replaced by one that block 0 does not declare. The
    // line itself stays well formed, so only a check across records can find the fault.
    QTest::newRow("participant without 0150") << QByteArray("|C100|0|1|F00001|") << QByteArray("|C100|0|1|F00009|")
                                              << "F00009 sem registro 0150";
    QTest::newRow("item without 0200") << QByteArray("|001|ITEM002||100|KG|") << QByteArray("|001|ITEM009||100|KG|")
                                       << "ITEM009 sem registro 0200";
    QTest::newRow("unit without 0190") << QByteArray("|001|ITEM002||100|KG|") << QByteArray("|001|ITEM002||100|TON|")
                                       << "TON sem registro 0190";
    QTest::newRow("nature without 0400") << QByteArray("|1102|110201|") << QByteArray("|1102|110299|")
                                         << "110299 sem registro 0400";
    // The account appears on many lines, so the search text also holds the amount before it and
    // the start of the next record. That places the change on the received line of 800, whose
    // Cofins is 60,8.
    QTest::newRow("account without 0500") << QByteArray("|60,8|3.1.01.001|\r\n|C100|1|0|")
                                          << QByteArray("|60,8|3.1.01.009|\r\n|C100|1|0|")
                                          << "3.1.01.009 sem registro 0500";
    // The 9 is put in front of the count, so a count of n becomes 9 followed by n. This gives a
    // wrong total whatever the number of lines in the block is.
    QTest::newRow("block count") << QByteArray("|A990|") << QByteArray("|A990|9") << "A990";
    QTest::newRow("9900 count") << QByteArray("|9900|C170|") << QByteArray("|9900|C170|9") << "C170 conta 9";
    // A register of the layout left out of block 9, though its count is zero.
    QTest::newRow("9900 list") << QByteArray("|9900|F700|0|\r\n") << QByteArray() << "primeira diferença na linha 9900";
    QTest::newRow("control character") << QByteArray("|MANUTENCAO DE SISTEMAS|") << QByteArray("|MANUTENCAO\tDE SISTEMAS|")
                                       << "caractere de controle 9";
}

void TstGenerator::conferencia() {
    QFETCH(QByteArray, de);
    QFETCH(QByteArray, para);
    QFETCH(QString, falta);
    // The golden file is first checked as it stands, so a message found afterwards must come from
    // the fault put in. The search text is verified too, because a missing one would leave the
    // position at -1 with no useful change to test.
    const QByteArray bom = le(golden(QStringLiteral("efd_tipo9.txt")));
    QVERIFY2(ConfereArquivoSped(bom).isEmpty(), qPrintable(ConfereArquivoSped(bom).join(QLatin1Char('\n'))));
    QVERIFY2(bom.contains(de), de.constData());
    QByteArray ruim = bom;
    // Replaces the first occurrence alone, by position, because QByteArray's replace by content
    // would change each of them and could hide which fault was reported.
    ruim.replace(bom.indexOf(de), de.size(), para);
    const QStringList faltas = ConfereArquivoSped(ruim);
    // The expected text may be among several messages: one changed byte can break more than one
    // rule, such as a removed line that also alters the counts.
    QVERIFY2(!faltas.isEmpty() && faltas.join(QLatin1Char('\n')).contains(falta), qPrintable(faltas.join(QLatin1Char('\n'))));
}

void TstGenerator::chaveAcesso_data() {
    QTest::addColumn<QString>("chave");
    QTest::addColumn<bool>("valida");
    QTest::addColumn<int>("digito");  // of the first 43 characters; -1 when they are not 43 digits
    // A valid key made by the fixture's own helper; most of the rows below are derived from it by
    // one change, so each row has a single reason to be refused.
    const QString boa = chaveNFe(QStringLiteral("2611"), QStringLiteral("61695227000193"), QStringLiteral("55"),
                                 QStringLiteral("123"));
    const int dv = boa.right(1).toInt();
    // An issuer with an alphanumeric CNPJ, its check digit weighing each letter by its code
    // minus 48, as the CNPJ's own check does.
    const QString letras = QStringLiteral("352611") + QStringLiteral("12ABC34501DE35") + QStringLiteral("55001000000123100000123");
    int soma = 0, peso = 2;
    // Computed here by hand and not through DigitoChaveAcesso, which refuses letters. Weights go
    // from 2 to 9 and start again, from the right, so the last character has weight 2.
    for (qsizetype i = letras.size() - 1; i >= 0; --i) {
        soma += (letras.at(i).unicode() - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    // A remainder of 0 or 1 gives digit 0, since 11 minus the remainder would be 11 or 10 and not
    // fit one place. The key is thus right by the alphanumeric rule, and it must be refused all
    // the same because it is not 44 digits.
    const QString comLetras = letras + QString::number(soma % 11 < 2 ? 0 : 11 - soma % 11);
    QTest::newRow("44 digits, right check digit") << boa << true << dv;
    // The remainder by 10 keeps the wrong digit to one character: a 9 becomes 0 and not 10, which
    // would also change the length.
    QTest::newRow("check digit off") << boa.left(43) + QString::number((dv + 1) % 10) << false << dv;
    QTest::newRow("alphanumeric CNPJ inside") << comLetras << false << -1;
    QTest::newRow("lower-case letters inside") << comLetras.toLower() << false << -1;
    QTest::newRow("letter as check digit") << boa.left(43) + QStringLiteral("A") << false << dv;
    QTest::newRow("blank inside") << boa.left(20) + QStringLiteral(" ") + boa.mid(21) << false << -1;
    // U+0661 is a digit to Unicode and to QChar::isDigit. It must be refused, since the file takes
    // the characters 0 to 9 alone.
    QTest::newRow("digit of another script") << boa.left(10) + QChar(0x0661) + boa.mid(11) << false << -1;
    // In this row and the next two the first 43 characters are good, so the digit can be computed
    // while the key as a whole is refused for its length. The padded row shows that the caller has
    // to trim before asking.
    QTest::newRow("43 characters") << boa.left(43) << false << dv;
    QTest::newRow("45 characters") << boa + QStringLiteral("0") << false << dv;
    QTest::newRow("blank-padded to 60") << boa.leftJustified(60) << false << dv;
    QTest::newRow("empty") << QString() << false << -1;
}

void TstGenerator::chaveAcesso() {
    QFETCH(QString, chave);
    QFETCH(bool, valida);
    QFETCH(int, digito);
    QCOMPARE(ChaveAcessoValida(chave), valida);
    // left(43) returns the whole text when it is shorter, so the empty key reaches the function as
    // it is and gives -1.
    QCOMPARE(DigitoChaveAcesso(chave.left(43)), digito);
}

void TstGenerator::registro0110_data() {
    QTest::addColumn<int>("incidencia");
    QTest::addColumn<int>("apropriacao");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QByteArray>("linha");
    // The fields after the record name are the incidence, the appropriation method, the kind of
    // contribution, fixed at 1 by parametrosFixture, and the criterion. With incidence 1 or 3 the
    // criterion stays empty even though the parameter is 9.
    QTest::newRow("non-cumulative, detailed") << 1 << 1 << 9 << QByteArray("|0110|1|1|1||");
    // Only cumulative: the criterion is required, the detailed one included.
    QTest::newRow("cumulative, detailed") << 2 << 0 << 9 << QByteArray("|0110|2||1|9|");
    // With incidence 2 the roles swap: the method, passed as 0, is written as an empty field and
    // the criterion is filled in.
    QTest::newRow("cumulative, cash basis") << 2 << 0 << 1 << QByteArray("|0110|2||1|1|");
    QTest::newRow("both, proportional") << 3 << 2 << 9 << QByteArray("|0110|3|2|1||");
}

void TstGenerator::registro0110() {
    QFETCH(int, incidencia);
    QFETCH(int, apropriacao);
    QFETCH(int, tipo);
    QFETCH(QByteArray, linha);
    ParametrosSped p = parametrosFixture();
    p.codIncTrib = incidencia;
    p.indAproCred = apropriacao;
    p.tipoApuracao = tipo;
    p.dialeto = m_db.settings().dialect;
    const QString saida = m_dir.filePath(QStringLiteral("r0110.txt"));
    GeradorSped(p).gera(saida);
    const QByteArray bytes = le(saida);
    // The record is the fourth line of the file, index 3. Splitting at the line feed leaves the
    // carriage return on the line, so it is added to the expected text; this checks the line
    // ending as well.
    QCOMPARE(bytes.split('\n').at(3), linha + "\r");
    confereEstrutura(bytes);
}

// The name is cut three characters after the first dot of its last part. Dots in folder names do
// not count, and a name without a dot stays as it is; no extension is added to it.
void TstGenerator::nomeArquivo_data() {
    QTest::addColumn<QString>("escolhido");
    QTest::addColumn<QString>("escrito");
    QTest::newRow("three letters") << "/dados/EFD.txt" << "/dados/EFD.txt";
    QTest::newRow("four letters") << "/dados/SPED.text" << "/dados/SPED.tex";
    // The first dot decides, so the second extension disappears altogether and the case of the
    // letters is kept.
    QTest::newRow("second extension") << "/dados/EFD.TXT.bak" << "/dados/EFD.TXT";
    QTest::newRow("dot in folder") << "/dados/sped.2026/arquivo" << "/dados/sped.2026/arquivo";
    QTest::newRow("dot in folder and name") << "/dados/sped.2026/EFD.texto" << "/dados/sped.2026/EFD.tex";
}

void TstGenerator::nomeArquivo() {
    QFETCH(QString, escolhido);
    QFETCH(QString, escrito);
    QCOMPARE(NomeArquivoSped(escolhido), escrito);
}

void TstGenerator::arquivoGolden_data() {
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("incidencia");
    QTest::addColumn<int>("apropriacao");
    // Profiles are passed to the rows by their names, which perfil turns back into the objects, so
    // the table holds plain text.
    const QString ate = LayoutSped::ate202503().nome, apos = LayoutSped::aPartir202504().nome;
    // Detailed bookkeeping, direct appropriation, no special situation.
    QTest::newRow("type 9") << "efd_tipo9.txt" << ate << 9 << 1 << 1;
    // Cash-basis consolidation (F500, F525) of a cumulative period, rectifying.
    QTest::newRow("type 1") << "efd_tipo1_rateio.txt" << ate << 1 << 2 << 0;
    // Accrual consolidation: F010 without records under it, 1900.
    QTest::newRow("type 2") << "efd_tipo2.txt" << ate << 2 << 2 << 0;
    // No criterion chosen, proportional appropriation (record 0111): document lists of block
    // 0 without 0400, 0450, 0600, and 0190 only for the items' units.
    QTest::newRow("type 0 proportional") << "efd_tipo0.txt" << ate << 0 << 1 << 2;
    // The layout from 04/2025: no 0145 and no block P; the communication documents in
    // blocks 0 and D (a unit whose only movement they are, a bill without parts or key).
    QTest::newRow("from 04/2025, type 9") << "efd202504_tipo9.txt" << apos << 9 << 1 << 1;
    // Consolidated: no communication document is written, F500, F525 and 1900 as before.
    QTest::newRow("from 04/2025, type 1") << "efd202504_tipo1_rateio.txt" << apos << 1 << 2 << 0;
}

// Runs the writer with the options of the row, checks the file against its own structure and then
// against the golden bytes. The structural check comes first because its messages name a rule,
// while the comparison can merely show a line that differs.
void TstGenerator::arquivoGolden() {
    QFETCH(QString, arquivo);
    QFETCH(QString, layout);
    QFETCH(int, tipo);
    QFETCH(int, incidencia);
    QFETCH(int, apropriacao);
    const LayoutSped& leiaute = perfil(layout);
    ParametrosSped p = parametrosFixture();
    p.tipoApuracao = tipo;
    p.codIncTrib = incidencia;
    p.indAproCred = apropriacao;
    p.dialeto = m_db.settings().dialect;
    // The rectifying case rides on one row: the receipt, a special situation and other codes for
    // the company are set here, so that the record holding them is covered with values unlike the
    // defaults.
    if (tipo == 1) {
        p.retificadora = true;
        p.recibo = pad(QStringLiteral("12.34.56.78.90.AB.CD.EF.01.23.45.67.89-01"), 41);
        p.indSitEsp = 3;
        p.indNatPJ = QStringLiteral("09");
        p.indAtiv = 9;
        p.codTipoCont = 2;
    }
    // The total is the sum of the four parts, 1000.50 + 0 + 250 + 0.01 = 1250.51. One part is zero
    // and one is a single cent, to show how each is written.
    if (apropriacao == 2) {
        p.rbTribMI = QStringLiteral("1000.5");
        p.rbNaoTribMI = QStringLiteral("0");
        p.rbTribExp = QStringLiteral("250");
        p.rbCumulativa = QStringLiteral("0.01");
        p.rbTotal = QStringLiteral("1250.51");
    }
    const QString saida = m_dir.filePath(arquivo);
    GeradorSped gerador(p, leiaute);
    QStringList blocos;
    int ultimaEtapa = 0;
    // The writer may report more than once within a block, so a text is kept when the step number
    // changes. The counter starts at 0, which means that steps have to start above it for the
    // first block to be recorded. QVERIFY leaves the lambda here, not the test.
    gerador.aoProgredir = [&](const Progresso& pr) {
        if (pr.etapa != ultimaEtapa) blocos << pr.texto;
        ultimaEtapa = pr.etapa;
        QVERIFY(pr.etapa <= pr.etapas);
    };
    // The number returned is the number of lines written. It is compared with the line feeds in
    // the file, which also requires the last line to end with one.
    const qint64 linhas = gerador.gera(saida);
    const QByteArray bytes = le(saida);
    confereEstrutura(bytes, leiaute);
    QCOMPARE(qint64(bytes.count('\n')), linhas);
    QCOMPARE(blocos.first(), QStringLiteral("Gerando Bloco 0 - Identificação e referências, conforme parâmetros informados"));
    // 0, A, C, D, F, M, P (the fixture has 0145 lines, where the layout has them) and 1.
    QCOMPARE(blocos.size(), leiaute.temBlocoP ? 8 : 7);
    // |9900|9900|n|: the profile's list, with F500, F525 and 1900 for the consolidated types.
    if (!leiaute.temBlocoP)
        QVERIFY(bytes.contains(QByteArray("|9900|9900|") + (tipo == 1 || tipo == 2 ? "162" : "159") + "|\r\n"));
    // Rewrites the golden file from the run just made, so the comparison that follows passes by
    // construction; with the variable set, this test no longer guards the content. The QFile lives
    // in this block so that it is flushed and closed before the golden file is read again.
    if (qEnvironmentVariableIsSet("VEXQZ_UPDATE_GOLDEN")) {
        QFile g(golden(arquivo));
        QVERIFY(g.open(QIODevice::WriteOnly));
        g.write(bytes);
    }
    comparaArquivo(bytes, le(golden(arquivo)));
}

// Takes from each file the lines that the layouts are allowed to differ by and requires the rest
// to be equal, in content and in order. A change to one profile that leaks into other records is
// caught here even if both golden files were updated.
void TstGenerator::trocaDePerfil() {
    // One fixture, both layouts: the files differ only by 0145 and block P, by the
    // communication documents of block D with the block-0 lines they bring, and by the
    // count lines, each file's counts agreeing with its own lines.
    ParametrosSped p = parametrosFixture();
    p.dialeto = m_db.settings().dialect;
    const LayoutSped &ate = LayoutSped::ate202503(), &apos = LayoutSped::aPartir202504();
    const QString caminhoAte = m_dir.filePath(QStringLiteral("perfil_ate.txt"));
    const QString caminhoApos = m_dir.filePath(QStringLiteral("perfil_apos.txt"));
    GeradorSped(p, ate).gera(caminhoAte);
    GeradorSped(p, apos).gera(caminhoApos);
    const QByteArray antigo = le(caminhoAte), novo = le(caminhoApos);
    confereEstrutura(antigo, ate);
    confereEstrutura(novo, apos);
    // Neither file passes the other's layout.
    QVERIFY(ConfereArquivoSped(antigo, apos).join(QLatin1Char('\n')).contains(QStringLiteral("(0145): registro fora do leiaute")));
    // The check in both directions shows that the profile really takes part in it: each file is
    // good for its own layout and names a foreign record under the other.
    QVERIFY(ConfereArquivoSped(novo, ate).join(QLatin1Char('\n')).contains(QStringLiteral("(D500): registro fora do leiaute")));

    auto contagem = [](const QByteArray& l) {
        // Block totals have the block letter at position 1 and 990 after it, as in |A990| and
        // |9990|. The records 9900 and 9999 do not match that pattern and are named separately.
        return l.startsWith("|9900|") || l.startsWith("|9999|") || (l.size() > 5 && l.mid(2, 3) == "990");
    };
    QList<QByteArray> linhasAte, linhasApos;
    for (const QByteArray& l : antigo.split('\n'))
        if (!contagem(l) && !l.startsWith("|0145|") && !l.startsWith("|P")) linhasAte << l;
    // D500 and the records under it start with D50, and they exist in the newer file alone. The
    // block 0 lines and the D010 lines that those documents cause are not dropped here but removed
    // one by one below.
    for (const QByteArray& l : novo.split('\n'))
        if (!contagem(l) && !l.startsWith("|D50")) linhasApos << l;
    // The lines the communication documents bring: the unit whose only movement they are,
    // their supplier under both units that took one, the text and the account of the bill,
    // and the two establishments of block D that have no transport document.
    const QByteArray fornecedor = "|0150|TEL001|TELEFONICA DO BRASIL S/A|01058|61695227000193|||3550308||"
                                  "AV ENG LUIZ CARLOS BERRINI|1376||CIDADE MONCOES|\r";
    // Listed with repetition: the supplier stands twice because two units took documents from it,
    // and each entry removes one line. The carriage return at the end is part of each line after
    // the split.
    const QList<QByteArray> trazidas{
        fornecedor,
        "|0140|0003|DEPOSITO CENTRAL|12345678000357|SP||3550308|||\r",
        fornecedor,
        "|0450|000001|INFORMACAO COMPLEMENTAR PADRAO|\r",
        "|0500|30112026|04|A|00004|4.1.02.001|DESPESAS DE COMUNICACAO|||\r",
        "|D010|12345678000195|\r",
        "|D010|12345678000357|\r",
    };
    // The later occurrence: the text is also used by a goods note of the head office.
    for (const QByteArray& t : trazidas) {
        // A missing line fails with its own text as the message. Removing by position takes a
        // single occurrence, so a line written once too often stays in the list and breaks the
        // final comparison.
        const qsizetype i = linhasApos.lastIndexOf(t);
        QVERIFY2(i >= 0, t.constData());
        linhasApos.removeAt(i);
    }
    QCOMPARE(linhasApos, linhasAte);
}

// A run for a company that does not exist must leave a file of the same name as it was. The
// separate folder makes the final listing exact: the old file and no temporary one beside it.
void TstGenerator::falhaSemEmpresaPreservaArquivo() {
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("EFD.txt"));
    {
        // The braces close the file before the writer is started, so the old content is on disk
        // and no handle is open on the name.
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("arquivo anterior\r\n");
    }
    ParametrosSped p = parametrosFixture();
    // The fixture has no company 02, so the run stops while it looks for the company.
    p.empresa = QStringLiteral("02");
    GeradorSped gerador(p);
    QVERIFY_THROWS_EXCEPTION(ErroGeracaoSped, gerador.gera(caminho));
    QCOMPARE(le(caminho), QByteArray("arquivo anterior\r\n"));
    QCOMPARE(arquivosDe(pasta.path()), QStringList{QStringLiteral("EFD.txt")});
}

void TstGenerator::falhaNoMeioNaoDeixaArquivo() {
    // Block 1 of the consolidated types reads its view: without it the run fails after
    // blocks 0 to P were written, and none of them may reach the chosen name.
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("EFD.txt"));
    ParametrosSped p = parametrosFixture();
    p.tipoApuracao = 1;
    GeradorSped gerador(p);
    // The view is dropped inside a transaction and comes back with the rollback, so later tests
    // find the schema whole.
    gBancoDados().begin();
    gBancoDados().execute(QStringLiteral("DROP VIEW VIEWQZPC1900"));
    bool falhou = false;
    // Caught by hand and not with the exception macro, because that macro returns from the test on
    // failure and the rollback would be skipped. For the same reason the result goes into a flag
    // that is tested after the rollback.
    try {
        gerador.gera(caminho);
    } catch (const DatabaseError&) {
        falhou = true;
    }
    gBancoDados().rollback();
    QVERIFY(falhou);
    // Proves that the failure came where it was meant to, in the last data block; an earlier one
    // would make the empty folder below a much weaker result.
    QCOMPARE(gerador.blocoAtual(), QStringLiteral("1"));
    QVERIFY(arquivosDe(pasta.path()).isEmpty());
}

// The folder of the chosen name does not exist. The run must fail with the writer's own error
// type, and must not create the folder to get round it.
void TstGenerator::falhaPastaInexistente() {
    GeradorSped gerador(parametrosFixture());
    QVERIFY_THROWS_EXCEPTION(ErroGeracaoSped, gerador.gera(m_dir.filePath(QStringLiteral("nao/existe/EFD.txt"))));
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("nao/existe/EFD.txt"))));
}

// The choices lead to the same parameters as parametrosFixture, which is why janelaGeraArquivo can
// compare with the detailed golden files. The index is the position in the group and not the code
// written: the third criterion button, index 2, stands for the detailed bookkeeping. The
// accountant is typed without padding, as a user would.
void TstGenerator::preencheJanela(frmMovQZSpc& w) {
    w.txtInicial->setTypedText(QStringLiteral("01112026"));
    w.txtFinal->setTypedText(QStringLiteral("30112026"));
    w.txtCodigoEmpresaInicial->setText(QStringLiteral("CONT01"));
    w.OptTipoIncTrib.at(0)->click();
    w.OptTipoApuracao.at(2)->click();
    w.OptTipoNaoAcum.at(0)->click();
    w.OptTipoAtvPJ.at(2)->click();
    w.OptTipoContrApur.at(0)->click();
}

void TstGenerator::janelaValidacao_data() {
    // Each row lists changes to a correctly filled window, as name=value pairs separated by
    // semicolons, with the message they must cause. An empty message means that the window has to
    // accept them.
    QTest::addColumn<QString>("campos");
    QTest::addColumn<QString>("mensagem");
    // Taken from the server's date, as tomorrow, so the row holds on whatever day the tests run
    // and does not depend on the clock of this machine.
    const QString amanha = DataServidor().date().addDays(1).toString(QStringLiteral("ddMMyyyy"));
    QTest::newRow("all valid") << "" << "";
    QTest::newRow("no start date") << "inicial=" << "Informe a data inicial dos lançamentos.";
    QTest::newRow("month 13") << "inicial=31132026" << "Data inválida. Verifique e corrija.";
    QTest::newRow("future start") << "inicial=" + amanha << "Data não pode ser a futuro. Verifique e corrija.";
    QTest::newRow("no end date") << "final=" << "Informe a data final dos lançamentos.";
    QTest::newRow("start after end") << "inicial=02112026;final=01112026"
                                     << "Data inicial não pode ser maior a final. Verifique e corrija.";
    // Dates with a two-digit year are accepted: 011126 is read as 1 November 2026.
    QTest::newRow("six digits") << "inicial=011126;final=301126" << "";
    QTest::newRow("rectifying without receipt") << "retificadora=1"
                                                << "Número do Recibo da Escrituração inválido, deverá ser informado";
    QTest::newRow("receipt without the box") << "recibo=ABC" << "";
    QTest::newRow("no accountant") << "contador=" << "Código de Empresa inválido, verifique e corrija";
    // Blanks count as a code that was typed and not found, so the message differs from the one for
    // an empty field in the row before.
    QTest::newRow("accountant of blanks") << "contador=   " << "Empresa não cadastrada. Verifique e corrija";
    QTest::newRow("unknown accountant") << "contador=NINGUEM" << "Empresa não cadastrada. Verifique e corrija";
    QTest::newRow("no incidence") << "incidencia=" << "Uma das opções de Código indicador da incidência tributária "
                                                      "no período deverá ser escolhida";
    // In these pairs the incidence is an index, so 1 is the second button, incidence 2. The
    // criterion is needed with that one alone, and the appropriation method with the other two.
    QTest::newRow("incidence 2 without criterion")
        << "incidencia=1;criterio=" << "Um dos tipos de Código indicador do critério de escrituração e apuração "
                                       "adotado deverá ser escolhido";
    QTest::newRow("incidence 1 without criterion") << "criterio=" << "";
    QTest::newRow("incidence 1 without appropriation")
        << "apropriacao=" << "Método de apropriação de créditos não informado. Verifique e corrija.";
    QTest::newRow("incidence 3 without appropriation")
        << "incidencia=2;apropriacao=" << "Método de apropriação de créditos não informado. Verifique e corrija.";
    QTest::newRow("incidence 2 without appropriation") << "incidencia=1;apropriacao=" << "";
    // Letters in a revenue are tolerated when the direct method ignores the revenues, and refused
    // when the proportional method needs them. A negative number is refused even with the direct
    // method.
    QTest::newRow("letters, direct method") << "receita=abc" << "";
    QTest::newRow("letters, proportional") << "rateio=1;receita=abc" << "Valor inválido, verifique e corrija";
    QTest::newRow("negative revenue") << "receita=-1" << "Valor inválido, verifique e corrija";
    // This row and the next are one unit apart and fix the limit: 922337203685477 is accepted and
    // 922337203685478 is not.
    QTest::newRow("largest revenue") << "rateio=1;receita=922337203685477" << "";
    QTest::newRow("revenue too large") << "receita=922337203685478" << "Valor inválido, verifique e corrija";
}

void TstGenerator::janelaValidacao() {
    QFETCH(QString, campos);
    QFETCH(QString, mensagem);
    // Both windows check alike.
    for (const LayoutSped* leiaute : {&LayoutSped::ate202503(), &LayoutSped::aPartir202504()}) {
        // Each layout gets a new window and an empty message list, so the last message read below
        // belongs to this window and a choice made in the first cannot reach the second.
        m_dialogos->clear();
        frmMovQZSpc w(*leiaute);
        preencheJanela(w);
        for (const QString& par : campos.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            // The value is the part after the equals sign and may be empty, which is how a row
            // clears a field that preencheJanela had filled.
            const QString chave = par.section(QLatin1Char('='), 0, 0), valor = par.section(QLatin1Char('='), 1);
            if (chave == QLatin1String("inicial")) w.txtInicial->setTypedText(valor);
            else if (chave == QLatin1String("final")) w.txtFinal->setTypedText(valor);
            else if (chave == QLatin1String("retificadora")) w.chkRetificadora->setChecked(true);
            else if (chave == QLatin1String("recibo")) w.txtReciboRetifica->setText(valor);
            else if (chave == QLatin1String("contador")) w.txtCodigoEmpresaInicial->setText(valor);
            else if (chave == QLatin1String("incidencia")) {
                // In an exclusive group Qt does not let the checked button be unchecked, so the
                // rule is lifted while the buttons are cleared and put back before a new click.
                // The criterion and appropriation branches do the same.
                w.OptTipoIncTrib.at(0)->group()->setExclusive(false);
                for (auto* b : w.OptTipoIncTrib) b->setChecked(false);
                w.OptTipoIncTrib.at(0)->group()->setExclusive(true);
                if (!valor.isEmpty()) w.OptTipoIncTrib.at(valor.toInt())->click();
            } else if (chave == QLatin1String("criterio")) {
                w.OptTipoApuracao.at(0)->group()->setExclusive(false);
                for (auto* b : w.OptTipoApuracao) b->setChecked(false);
                w.OptTipoApuracao.at(0)->group()->setExclusive(true);
            } else if (chave == QLatin1String("apropriacao")) {
                w.OptTipoNaoAcum.at(0)->group()->setExclusive(false);
                for (auto* b : w.OptTipoNaoAcum) b->setChecked(false);
                w.OptTipoNaoAcum.at(0)->group()->setExclusive(true);
            } else if (chave == QLatin1String("rateio")) w.OptTipoNaoAcum.at(1)->click();
            else if (chave == QLatin1String("receita")) w.txtRBTribExp->setText(valor);
        }
        const bool ok = w.ValidaParametros();
        QVERIFY2(ok == mensagem.isEmpty(), qPrintable(w.objectName()));
        // Compared in the good rows as well: with an empty expected text, this shows that no
        // message came up.
        QCOMPARE(m_dialogos->lastMessage(), mensagem);
        if (ok) {
            QCOMPARE(w.findChild<QLabel*>(QStringLiteral("lblComentário"))->text(), QStringLiteral("Processando"));
            // Validation writes the padded code back into the field, so the run afterwards uses
            // the 14-place key.
            QCOMPARE(w.txtCodigoEmpresaInicial->text(), pad(QStringLiteral("CONT01"), 14));
            // Letters accepted under the direct method do not stay in the field; they are replaced
            // by zero, so no unreadable number reaches the writer.
            if (campos == QLatin1String("receita=abc")) QCOMPARE(w.txtRBTribExp->text(), QStringLiteral("0"));
            if (campos.contains(QLatin1String("922337203685477")))
                QCOMPARE(w.txtRBTribExp->text(), QStringLiteral("922.337.203.685.477,00"));
        }
    }
}

void TstGenerator::janelaGeraArquivo_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("janela");
    QTest::addColumn<QString>("arquivo");
    QTest::newRow("up to 03/2025") << "mnuMovQZSpc" << "frmMovQZSpc" << "efd_tipo9.txt";
    QTest::newRow("from 04/2025") << "mnuMovQZSpc202504" << "frmMovQZSpc202504" << "efd202504_tipo9.txt";
}

// Follows the path of a user from the menu entry to the finished file. The file is compared with
// the same golden file as the direct run, so a parameter that the window passes on wrongly shows
// up as a differing line.
void TstGenerator::janelaGeraArquivo() {
    QFETCH(QString, menu);
    QFETCH(QString, janela);
    QFETCH(QString, arquivo);
    // The window as its menu entry opens it.
    std::unique_ptr<QWidget> aberta(WindowRegistry::instance().create(menu));
    // The cast gives null for a window of another class and the next line stops the test there,
    // before the pointer is used.
    auto* janelaSped = qobject_cast<frmMovQZSpc*>(aberta.get());
    QVERIFY(janelaSped);
    frmMovQZSpc& w = *janelaSped;
    QCOMPARE(w.objectName(), janela);
    // Both layouts' windows have the one caption, with the user and the company after it.
    const QString legenda = QStringLiteral("Gera Arquivo da Receita Sped - Pis/Cofins - %1 (%2) - ")
                                .arg(gSessao().gMatricula.trimmed(), gSessao().gNomeAbrev.trimmed());
    // The start of the caption is checked and not the whole of it, because more text follows the
    // user and the short company name.
    QVERIFY2(w.windowTitle().startsWith(legenda), qPrintable(w.windowTitle()));
    preencheJanela(w);
    const QString caminho = m_dir.filePath(QStringLiteral("janela.txt"));
    // The name is queued before the window asks for a file; the scripted service hands it over in
    // place of a dialog. Choosing a file is what enables the button checked two lines below.
    m_dialogos->files << caminho;
    w.escolheArquivo();
    QVERIFY(w.cmdIncluir->isEnabled());
    QVERIFY(w.geraArquivo());
    QCOMPARE(w.lblComentarioProc->text(), QStringLiteral("Processamento Efetuado."));
    // After a run the button is off again, so a second run needs a new choice of file, while the
    // window and its fields are usable once more.
    QVERIFY(!w.cmdIncluir->isEnabled());
    QVERIFY(w.isEnabled() && w.txtInicial->isEnabled());
    // The window's file is the detailed golden file of the same parameters.
    comparaArquivo(le(caminho), le(golden(arquivo)));
    // The item description holds a character ISO-8859-1 lacks: the user is told.
    QVERIFY(m_dialogos->lastMessage().contains(QStringLiteral("substituídos")));
}

void TstGenerator::janelaFalhaNaoMostraSucesso() {
    frmMovQZSpc w;
    preencheJanela(w);
    const QString caminho = m_dir.filePath(QStringLiteral("falha.txt"));
    m_dialogos->files << caminho;
    w.escolheArquivo();
    // Validation passes first, so the failure below comes from the run itself and not from the
    // parameters.
    QVERIFY(w.ValidaParametros());
    // The company loses its accounting parameters between the check and the run.
    gBancoDados().begin();
    gBancoDados().execute(QStringLiteral("DELETE FROM PARAMCONTABIL WHERE CODIGOEMP = ?"), {QStringLiteral("01")});
    // The result is kept and the rollback done before anything is verified, since a failing check
    // returns at once and would leave the transaction open with the row deleted.
    const bool ok = w.geraArquivo();
    gBancoDados().rollback();
    QVERIFY(!ok);
    // The text of success must not show after a failure. The other checks cover what else the user
    // sees: the message, no file under the name, and fields that can be edited again.
    QVERIFY(w.lblComentarioProc->text() != QStringLiteral("Processamento Efetuado."));
    QVERIFY(m_dialogos->lastMessage().contains(QStringLiteral("Arquivo não gerado")));
    QVERIFY(!QFile::exists(caminho));
    QVERIFY(w.txtInicial->isEnabled());
}

// Tab walks the parameters in the order the record reads them: the receipt, the company's
// three indicators, the accountant, the four regimes, then the five revenues. An option group
// counts once (its buttons follow one another).
void TstGenerator::janelaOrdemTab() {
    const QStringList esperada{
        QStringLiteral("txtInicial"),       QStringLiteral("txtFinal"),         QStringLiteral("txtArqLog"),
        QStringLiteral("chkRetificadora"),  QStringLiteral("txtReciboRetifica"), QStringLiteral("OptTipoSit"),
        QStringLiteral("OptTipoNatPJ"),     QStringLiteral("OptTipoAtvPJ"),     QStringLiteral("txtCódigoEmpresaInicial"),
        QStringLiteral("OptTipoIncTrib"),   QStringLiteral("OptTipoContrApur"), QStringLiteral("OptTipoNaoAcum"),
        QStringLiteral("OptTipoApuracao"),  QStringLiteral("txtRBTribMI"),      QStringLiteral("txtRBNaoTribMI"),
        QStringLiteral("txtRBTribExp"),     QStringLiteral("txtRBCumulativa"),  QStringLiteral("txtRBTotal")};
    // Both layouts use the one window class, so the order is required of each.
    for (const LayoutSped* leiaute : {&LayoutSped::ate202503(), &LayoutSped::aPartir202504()}) {
        frmMovQZSpc w(*leiaute);
        QStringList cadeia;
        QWidget* c = w.txtInicial;
        do {
            // The focus chain also holds labels, frames and hidden widgets. Those counted take the
            // focus by Tab, belong to the window and would be visible if it were shown, which
            // isVisibleTo answers without showing it. Buttons of a group carry one object name, so
            // a name equal to the last one is not added again.
            if ((c->focusPolicy() & Qt::TabFocus) && w.isAncestorOf(c) && c->isVisibleTo(&w) &&
                (cadeia.isEmpty() || cadeia.last() != c->objectName()))
                cadeia << c->objectName();
            // The chain is a ring, so the walk ends at the first field again, or earlier once as
            // many names as expected are gathered; widgets after the parameters, such as the
            // buttons, are thus left out.
            c = c->nextInFocusChain();
        } while (c != w.txtInicial && cadeia.size() < esperada.size());
        QCOMPARE(cadeia, esperada);
    }
}

// A goods note of unit 0003 and its lines: "tipo modelo numero status [data]" then
// "linha:quantidade" for each line, in the order they are stored. The model SV makes it a
// service note, its lines "linha:valor".
using NotaComLinhas = QPair<QString, QStringList>;

void TstGenerator::linhasDeCadaNota_data() {
    QTest::addColumn<QList<NotaComLinhas>>("notas");
    // Each C100 of the unit as "modelo/IND_OPER/numero", each C170 as "NUM_ITEM:QTD"; each A100
    // as "SV/IND_OPER/numero", each A170 as "NUM_ITEM:VL_ITEM".
    QTest::addColumn<QStringList>("esperado");
    // The line numbers are stored as 3, 1, 2, and the quantity equals the number, so a line that
    // is moved or paired with another's values is seen in the expected list.
    QTest::newRow("lines stored out of order")
        << QList<NotaComLinhas>{{"S 55 000000301 00", {"003:3", "001:1", "002:2"}}}
        << QStringList{"55/1/000000301", "001:1", "002:2", "003:3"};
    // The file orders by model before type, the table's key by type before model.
    QTest::newRow("one number, other types and models")
        << QList<NotaComLinhas>{{"S 55 000000301 00", {"001:11"}},
                                {"E 01 000000301 00", {"002:22", "001:21"}},
                                {"S 01 000000301 00", {"001:31"}}}
        << QStringList{"01/0/000000301", "001:21", "002:22", "01/1/000000301", "001:31", "55/1/000000301", "001:11"};
    // The cancelled note has lines numbered like those of its neighbours, with quantity 9. A
    // writer that reads notes and lines side by side must pass over them, or a 9 would appear
    // under note 303.
    QTest::newRow("a cancelled note between two")
        << QList<NotaComLinhas>{{"S 55 000000301 00", {"001:1"}},
                                {"S 55 000000302 02", {"001:9", "002:9"}},
                                {"S 55 000000303 00", {"001:3"}}}
        << QStringList{"55/1/000000301", "001:1", "55/1/000000302", "55/1/000000303", "001:3"};
    QTest::newRow("a note without lines between two")
        << QList<NotaComLinhas>{{"S 55 000000301 00", {"001:1"}},
                                {"S 55 000000302 00", {}},
                                {"S 55 000000303 00", {"001:3", "002:4"}}}
        << QStringList{"55/1/000000301", "001:1", "55/1/000000302", "55/1/000000303", "001:3", "002:4"};
    // A fifth field dates the note (issue and entry) otherwise than the period's 10th.
    QTest::newRow("notes of other months and another model between two")
        << QList<NotaComLinhas>{{"S 55 000000301 00", {"001:1"}},
                                {"S 55 000000302 00 20261031", {"001:8"}},
                                {"E 55 000000302 00 20261201", {"001:9"}},
                                {"S 65 000000302 00", {"001:7"}},
                                {"S 55 000000303 00", {"001:3"}}}
        << QStringList{"55/1/000000301", "001:1", "55/1/000000303", "001:3"};
    // Numbers repeat between the two types, and notes of other months lie between them in key
    // order. The quantities name their owner: 11 and 12 for the outgoing note 302, 21 for the
    // incoming one.
    QTest::newRow("service notes of both types, other months between them")
        << QList<NotaComLinhas>{{"S SV 000000302 00", {"002:12", "001:11"}},
                                {"E SV 000000302 00", {"001:21"}},
                                {"S SV 000000301 00 20261031", {"001:8"}},
                                {"S SV 000000303 00", {"001:31", "003:33", "002:32"}},
                                {"E SV 000000301 00 20261201", {"001:9"}}}
        << QStringList{"SV/0/000000302", "001:21", "SV/1/000000302", "001:11", "002:12",
                       "SV/1/000000303", "001:31", "002:32", "003:33"};
}

void TstGenerator::linhasDeCadaNota() {
    // Each note's lines follow it, all of them and only them, in the order of their numbers,
    // however the file's order of the notes and the table's key part.
    QFETCH(QList<NotaComLinhas>, notas);
    QFETCH(QStringList, esperado);
    // The destructor deletes the rows of unit 0003 even when a check returns early, so neither the
    // next data row nor a later test finds them. Item tables come before their note tables. The
    // fixture's own documents for this unit are in other tables and stay.
    struct Limpa {
        ~Limpa() {
            for (const char* t : {"QZSFisNFPrIt", "QZSFisNFPrM", "QZSFisNFSrIt", "QZSFisNFSrM"})
                gBancoDados().execute(QStringLiteral("DELETE FROM %1 WHERE CODIGOEMP = '01' AND CODIGOUNIDADE = ?")
                                          .arg(QLatin1String(t)),
                                      {pad(QStringLiteral("0003"), 8)});
        }
    } limpa;
    for (const auto& [nota, linhas] : notas) {
        // Fields by position: type, model, number, status and, when there are five, the date.
        const QStringList n = nota.split(QLatin1Char(' '));
        // The one date is used for both issue and entry, so a note is clearly inside the period or
        // outside it.
        const QString data = n.size() > 4 ? n[4] : QStringLiteral("20261110");
        if (n[1] == QLatin1String("SV")) {
            // Columns for amounts are left out, since this test looks at which lines are written
            // and in what order, not at totals.
            insere("QZSFisNFSrM", {{"CODIGOEMP", "01"}, {"CODIGOUNIDADE", pad("0003", 8)}, {"TIPONOTA", n[0]},
                                   {"CODPARTICIPANTE", pad("C00001", 14)}, {"NUMERO", n[2]}, {"SERIE", pad("A", 20)},
                                   {"STATUS", n[3]}, {"DATAEMISSAO", data}, {"DATACONCLUSAO", data}});
            for (const QString& l : linhas) {
                const QStringList partes = l.split(QLatin1Char(':'));
                insere("QZSFisNFSrIt", {{"CODIGOEMP", "01"}, {"CODIGOUNIDADE", pad("0003", 8)}, {"TIPONOTA", n[0]},
                                        {"CODPARTICIPANTE", pad("C00001", 14)}, {"NUMERO", n[2]}, {"SERIE", pad("A", 20)},
                                        {"LINHA", partes[0]}, {"VALORTOTALSERV", partes[1]}});
            }
            continue;
        }
        notaMercadoria("0003", n[0], n[1], "C00001", n[2], n[3], data, data, "100");
        for (const QString& l : linhas) {
            const QStringList partes = l.split(QLatin1Char(':'));
            // The number after the colon goes into the quantity and the value stays 100, because
            // the quantity is what is read back from the C170 line.
            linhaMercadoria("0003", n[0], n[1], "C00001", n[2], partes[0], "ITEM001", partes[1], "UN", "100", "5102",
                            "510201", "1.65");
        }
    }
    ParametrosSped p = parametrosFixture();
    p.dialeto = m_db.settings().dialect;
    const QString saida = m_dir.filePath(QStringLiteral("linhas.txt"));
    GeradorSped(p).gera(saida);
    QStringList obtido;
    bool daUnidade = false;
    for (const QByteArray& linha : le(saida).split('\n')) {
        // The trim takes off the carriage return. A line starts with the separator, so the first
        // piece is empty and the record name is at index 1, with the layout's fields following
        // from index 2.
        const QList<QByteArray> campos = linha.trimmed().split('|');
        if (campos.size() < 3) continue;
        // The establishment records open a stretch of the file that belongs to one unit, and the
        // flag holds until the next one. The closing records 990 have a count at index 2, which
        // cannot equal the CNPJ, so the same comparison switches the flag off at the end of the
        // block.
        if (campos[1] == "C010" || campos[1] == "C990" || campos[1] == "A010" || campos[1] == "A990")
            daUnidade = campos[2] == "12345678000357";
        else if (daUnidade && campos[1] == "C100")
            obtido << QString::fromLatin1(campos[5] + '/' + campos[2] + '/' + campos[8]);
        else if (daUnidade && campos[1] == "A100")
            obtido << QString::fromLatin1("SV/" + campos[2] + '/' + campos[8]);
        else if (daUnidade && (campos[1] == "C170" || campos[1] == "A170"))
            obtido << QString::fromLatin1(campos[2] + ':' + campos[5]);
    }
    QCOMPARE(obtido, esperado);
}

// The kinds of column an early read has to reproduce, each with a case that a wrong conversion
// would change: a number with more digits than a short form keeps, a value beyond 32 bits,
// trailing blanks, accents and typed nulls.
void TstGenerator::leituraAdiantadaDaValores_data() {
    QTest::addColumn<QString>("expressao");
    QTest::newRow("numeric") << "CAST(1.65 AS NUMERIC(15,2))";
    QTest::newRow("numeric with many places") << "CAST(123456789012.12345 AS NUMERIC(20,5))";
    QTest::newRow("numeric null") << "CAST(NULL AS NUMERIC(17,2))";
    QTest::newRow("integer") << "CAST(-7 AS INTEGER)";
    QTest::newRow("bigint") << "CAST(9000000000 AS BIGINT)";
    QTest::newRow("boolean") << "TRUE";
    QTest::newRow("text with accents") << "CAST('ação ' AS VARCHAR(10))";
    QTest::newRow("padded char") << "CAST('AB' AS CHAR(4))";
    QTest::newRow("text null") << "CAST(NULL AS VARCHAR(8))";
    // A kind the early read does not give itself: the row is read as usual.
    QTest::newRow("date") << "DATE '2026-11-10'";
    QTest::newRow("a parameter") << "CAST(? AS VARCHAR(8))";
}

void TstGenerator::leituraAdiantadaDaValores() {
    // A read sent ahead gives each value as the usual read gives it: kind, null and text.
    if (!m_db.isPostgres()) QSKIP("only a server's reads go ahead");
    QFETCH(QString, expressao);
    // The second column has a question mark inside quotes. It is text and not a parameter, so a
    // reader that numbers the marks without looking at quotes would ask for a value that is not
    // there.
    const ConsultaSped c{QStringLiteral("SELECT %1 AS V, 'x?' AS Q").arg(expressao),
                         expressao.contains(u'?') ? QVariantList{QStringLiteral("01")} : QVariantList{}};
    // The usual read is made before anything is sent ahead, so it serves as the reference. A
    // cursor stands on its first row once built, which is why the value can be read without a step
    // forward.
    CursorSped usual(c);
    QVERIFY(usual.valido());
    const QVariant esperado = usual["V"];
    AntecipacoesSped antecipadas;
    // The later cursor is built from the same statement and parameters that were sent, and the
    // test reads it the way the writer would.
    antecipadas.envia(c);
    CursorSped adiantada(c);
    QVERIFY(adiantada.valido());
    const QVariant obtido = adiantada["V"];
    // The type is compared apart from the text, because 1 as an integer and 1 as a number would
    // give equal texts, and a typed null may differ from an untyped one.
    QCOMPARE(obtido.typeId(), esperado.typeId());
    QCOMPARE(obtido.isNull(), esperado.isNull());
    QCOMPARE(obtido.toString(), esperado.toString());
    QCOMPARE(adiantada["Q"].toString(), QStringLiteral("x?"));
    // The statement gives one row; a further step has to report the end, also for a result that
    // came ahead.
    QVERIFY(!adiantada.proximo());
}

void TstGenerator::leituraAdiantadaFalha_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("encerrada");  // the server ends the read's session while it runs
    QTest::addColumn<int>("tipo");
    // The divisor is a difference of two counts, so the division by zero happens when the server
    // runs the statement and not while it is being prepared.
    QTest::newRow("refused by the server") << "SELECT CAST(1 AS INTEGER) / (COUNT(*) - COUNT(*)) AS V FROM UNIDADE"
                                           << false << int(DbErrorKind::Other);
    // The sleep of thirty seconds leaves time to find the session and end it while the statement
    // is still running.
    QTest::newRow("session ended") << "SELECT 'adiantada' AS V, pg_sleep(30)" << true << int(DbErrorKind::Lost);
}

void TstGenerator::leituraAdiantadaFalha() {
    // A read sent ahead that fails is told when the writer reaches it, as the usual read tells
    // it, and never waits for good.
    if (!m_db.isPostgres()) QSKIP("only a server's reads go ahead");
    QFETCH(QString, sql);
    QFETCH(bool, encerrada);
    QFETCH(int, tipo);
    const ConsultaSped c{sql, {}};
    AntecipacoesSped antecipadas;
    antecipadas.envia(c);
    if (encerrada) {
        // The session is found by the start of its query text, with the quotes doubled inside the
        // SQL literal. The condition on the pid keeps the search from naming the connection that
        // asks.
        const QString daLeitura = QStringLiteral(
            "SELECT pid FROM pg_stat_activity WHERE query LIKE 'SELECT ''adiantada''%' AND pid <> pg_backend_pid()");
        // The read was sent without waiting, so its session may not be visible yet; the macro asks
        // again until it is or the time runs out.
        QTRY_VERIFY(gBancoDados().scalar(daLeitura).isValid());
        QVERIFY(gBancoDados().scalar(QStringLiteral("SELECT pg_terminate_backend(?)"), {gBancoDados().scalar(daLeitura)})
                    .toBool());
    }
    QString usual;
    // The reference text is taken for the refused statement alone. For the ended session the same
    // statement would run its sleep to the end and give no error to compare with.
    if (!encerrada) {
        try {
            CursorSped outro(c);
        } catch (const DatabaseError& e) {
            usual = e.text();
        }
        QVERIFY(!usual.isEmpty());
    }
    try {
        CursorSped cursor(c);
        // The failure may come when the cursor is built or at a later step, so both are inside the
        // try and the rows are read to the end.
        while (cursor.proximo()) {
        }
        QFAIL("the failure was not told");
    } catch (const DatabaseError& e) {
        // The kind separates a lost connection from an error of the statement, and the SQL in the
        // error must be the text that was sent, so a failure can be traced to its read even though
        // it was sent earlier.
        QCOMPARE(int(e.kind()), tipo);
        QCOMPARE(e.sql(), sql);
        // The driver's text, or for a lost connection the words that tell it.
        QCOMPARE(e.text(), encerrada ? kMsgConexaoPerdida : usual);
    }
}

VEXQZ_TEST_MAIN(TstGenerator)

}  // namespace in_tst_generator
#include "tst_generator.moc"
