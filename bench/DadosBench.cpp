/*
 * Fills the open database with repeatable test data, computed from loop counters so that the same
 * n gives the same rows. Code rows go in first, then participants and items, then the documents
 * that name them. Each large table has one statement, prepared once and run row after row on the
 * shared connection, inside a single transaction. The schema must already be in place, and a
 * second build on the same database would repeat the same keys.
 */
#include "DadosBench.h"

#include <QSqlError>

#include "platform/Database.h"

namespace vexqz::bench {

// Brings t to exactly n characters: blanks fill a short text on the right, and the final true cuts
// a longer one. A reference must be padded to the same n as the row it points to.
QString pad(const QString& t, int n) { return t.leftJustified(n, QLatin1Char(' '), true); }

// Makes one placeholder per column, so table T with columns A and B gives INSERT INTO T (A,B)
// VALUES (?,?). The names go into the text because placeholders can stand only for values.
Insercao::Insercao(const QString& tabela, const QStringList& colunas) : m_q(gBancoDados().handle()) {
    QStringList marcas;
    for (int i = 0; i < colunas.size(); ++i) marcas << QStringLiteral("?");
    m_q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(tabela, colunas.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))));
}

// Binds by position, so valores must follow the order of the constructor's columns and hold one
// value for each. A row the database refuses ends the whole program through qFatal.
void Insercao::operator()(const QVariantList& valores) {
    for (int i = 0; i < valores.size(); ++i) m_q.bindValue(i, valores.at(i));
    if (!m_q.exec()) qFatal("insert: %s", qPrintable(m_q.lastError().text()));
}

void constroi(int n) {
    const int participantes = 2000, itens = 1000;
    Database& db = gBancoDados();
    // The prepared statements below use this same connection, so their rows belong to this
    // transaction too. Without it each insert would be committed by itself, which is far slower on
    // a file database.
    db.begin();
    db.execute(QStringLiteral("INSERT INTO GRLAMUNI (UNIDADE_FEDERACAO, MUNICIPIO, COD_MUNIC_IBGE) VALUES ('SP', ?, '3550308')"),
               {pad(QStringLiteral("SAO PAULO"), 30)});
    db.execute(QStringLiteral("INSERT INTO EMPRESA (Codigo, Nome, ESTADO, CGC, CIDADE) VALUES ('01', 'EMPRESA DE TESTE', 'SP', "
                              "'12345678000195', ?)"),
               {pad(QStringLiteral("SAO PAULO"), 30)});
    db.execute(QStringLiteral("INSERT INTO UNIDADE (CODIGOEMP, CODIGO, Nome, CGC, Estado, Cidade) VALUES ('01', '0001    ', "
                              "'MATRIZ', '12345678000195', 'SP', ?)"),
               {pad(QStringLiteral("SAO PAULO"), 30)});
    db.execute(QStringLiteral("INSERT INTO PARAMCONTABIL (CODIGOEMP, NomeContador, CPFContador, CRCContador) "
                              "VALUES ('01', 'CONTADOR', '12345678909', 'SP1')"));
    db.execute(QStringLiteral("INSERT INTO QZSRFSitDoc (CODIGO, DESCRICAO, CANCELADO) VALUES ('00', 'REGULAR', 'N')"));
    db.execute(QStringLiteral("INSERT INTO QZSRFSitDoc (CODIGO, DESCRICAO, CANCELADO) VALUES ('02', 'CANCELADO', 'S')"));
    db.execute(QStringLiteral("INSERT INTO QZSUnidMedida (UNIDMEDIDA, DESCRICAO) VALUES ('UN    ', 'UNIDADE')"));
    db.execute(QStringLiteral("INSERT INTO QZPlanoContas (CODIGOEMP, CODIGOCONTA, DESCRICAO, TIPOCONTA, GRUPO, GRAU) "
                              "VALUES ('01', ?, 'RECEITA', 'A', 'Receita', '4')"),
               {pad(QStringLiteral("3.1.01.001"), 28)});
    db.execute(QStringLiteral("INSERT INTO QZNatOperacao (CODIGOEMP, CODIGONTOP, DESCRICAO) VALUES ('01', '510201', 'VENDA')"));

    Insercao part(QStringLiteral("QZSCadastroPJPF"),
                  {"CODIGOEMP", "CODPARTICIPANTE", "RAZAOSOCIAL", "CNPJCPF", "PAIS", "UF", "MUNICIPIO", "ENDERECO"});
    // Codes run from C00000 to C01999, the range that i % participantes produces for the
    // documents, and each gets its own 14-digit number.
    for (int i = 0; i < participantes; ++i)
        part({"01", pad(QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0')), 14), QStringLiteral("CLIENTE %1").arg(i),
              QStringLiteral("%1").arg(10000000000000LL + i), "BR", "SP", pad(QStringLiteral("SAO PAULO"), 30), "RUA A"});
    Insercao item(QStringLiteral("QZSCadastroItem"),
                  {"CODIGOEMP", "CODIGOITEM", "DESCRICAO", "UNIDMEDIDAINV", "TIPOATVITEM", "CODNCM", "ALIQICMSINT"});
    for (int i = 0; i < itens; ++i)
        item({"01", pad(QStringLiteral("ITEM%1").arg(i, 6, 10, QLatin1Char('0')), 20), QStringLiteral("PRODUTO %1").arg(i),
              "UN    ", "00", "84713012", "18"});

    Insercao nota(QStringLiteral("QZSFisNFPrM"),
                  {"CODIGOEMP", "CODIGOUNIDADE", "TIPONOTA", "MODELONOTA", "CODPARTICIPANTE", "NUMERO", "SERIE",
                   "PROPRIATERCEIRO", "STATUS", "DATAEMISSAO", "DATAENTSAI", "CODNFSE", "VALORTOTAL", "TIPOPAGAMENTO",
                   "VALORTOTALDESC", "VALORABATNTRIB", "VALORTOTALMERC", "TIPOFRETE", "VALORTOTALFRETE", "VALORTOTALSEG",
                   "VALORTOTALDESP", "BASECALCICMS", "VALORTOTICMS", "BASECALCICMSST", "VALORTOTICMSST", "VALORTOTIPI",
                   "VALORTOTPIS", "VALORTOTCOFINS", "VALORTOTPISST", "VALORTOTCOFINSST"});
    Insercao linha(QStringLiteral("QZSFisNFPrIt"),
                   {"CODIGOEMP", "CODIGOUNIDADE", "TIPONOTA", "MODELONOTA", "CODPARTICIPANTE", "NUMERO", "SERIE", "LINHA",
                    "MERCADORIA", "DESCRICAO", "QUANTIDADE", "UNIDMEDIDA", "VALORTOTALMERC", "VALORTOTALDESC",
                    "MOVFISICOMERC", "STRIBICMS", "CFOP", "NATUREZAOPER", "BASECALCICMS", "ALIQICMS", "VALORICMS",
                    "BASECALCICMSST", "ALIQICMSST", "VALORICMSST", "PERIODOAPUR", "STRIBIPI", "BASECALCIPI", "ALIQIPI",
                    "VALORIPI", "STRIBPIS", "BASECALCPIS", "ALIQPIS", "QTDBASECALCPIS", "QTDALIQPIS", "VALORPIS",
                    "STRIBCOFINS", "BASECALCCOFINS", "ALIQCOFINS", "QTDBASECALCCOFINS", "QTDALIQCOFINS", "VALORCOFINS",
                    "CODIGOCONTA"});
    Insercao comunicacao(QStringLiteral("QZSFisNFCmM"),
                         {"CODIGOEMP", "CODIGOUNIDADE", "TIPONOTA", "MODELONOTA", "CODPARTICIPANTE", "NUMERO", "SERIE",
                          "SUBSERIE", "STATUS", "DATAEMISSAO", "DATAENTRADA", "CHAVENFE", "VALORTOTAL", "VALORTOTALDESC",
                          "VALORTOTALSERV", "VALORTOTALSERVNT", "VALORTOTALTERC", "VALORTOTALDESP", "BASECALCICMS",
                          "VALORTOTICMS", "VALORTOTPIS", "VALORTOTCOFINS", "CODIGOTXTCMPL"});
    Insercao partePis(QStringLiteral("QZSFisNFCmDp"),
                      {"CODIGOEMP", "CODIGOUNIDADE", "TIPONOTA", "MODELONOTA", "CODPARTICIPANTE", "NUMERO", "SERIE",
                       "STRIBPIS", "VALORTOTALMERC", "BCCRED", "BASECALCPIS", "ALIQPIS", "VALORPIS", "CODIGOCONTA"});
    Insercao parteCofins(QStringLiteral("QZSFisNFCmDc"),
                         {"CODIGOEMP", "CODIGOUNIDADE", "TIPONOTA", "MODELONOTA", "CODPARTICIPANTE", "NUMERO", "SERIE",
                          "STRIBCOFINS", "VALORTOTALMERC", "BCCRED", "BASECALCCOFINS", "ALIQCOFINS", "VALORCOFINS",
                          "CODIGOCONTA"});
    const QString conta = pad(QStringLiteral("3.1.01.001"), 28);
    for (int i = 0; i < n; ++i) {
        // Runs for i = 0, 5, 10 and so on, and i / 5 + 1 numbers these documents 1, 2, 3: n = 12
        // gives three of them.
        if (i % 5 == 0) {
            const QString numero = QStringLiteral("%1").arg(i / 5 + 1, 9, 10, QLatin1Char('0'));
            const QString participante = pad(QStringLiteral("C%1").arg(i % participantes, 5, 10, QLatin1Char('0')), 14);
            // November has 30 days, so 1 + i % 30 stays a valid day: i = 29 gives 20261130 and i =
            // 30 starts again at 20261101.
            const QString dia = QStringLiteral("202611%1").arg(1 + i % 30, 2, 10, QLatin1Char('0'));
            // These seven values open all three column lists in the same order, so the document
            // and its two tax parts share one key.
            const QVariantList chave{"01", "0001    ", "E", "62", participante, numero, "1   "};
            // The digits after the number are joined on afterwards: written straight after %1 they
            // would make arg read the marker as %11. The key comes to 27 + 9 + 8 = 44 characters.
            comunicacao(chave + QVariantList{"   ", "00", dia, dia,
                                             QStringLiteral("352611123456780001956200100%1").arg(numero) +
                                                 QStringLiteral("12345678"),
                                             189.9, 0, 189.9, 0, 0, 0, 189.9, 34.18, 3.13, 14.43, "      "});
            partePis(chave + QVariantList{"50", 189.9, "13", 189.9, 1.65, 3.13, conta});
            parteCofins(chave + QVariantList{"50", 189.9, "13", 189.9, 7.6, 14.43, conta});
        }
        const QString numero = QStringLiteral("%1").arg(i + 1, 9, 10, QLatin1Char('0'));
        const QString participante = pad(QStringLiteral("C%1").arg(i % participantes, 5, 10, QLatin1Char('0')), 14);
        const QString dia = QStringLiteral("202611%1").arg(1 + i % 30, 2, 10, QLatin1Char('0'));
        // The last note of each fifty is cancelled: i = 49, 99, 149.
        const QString status = i % 50 == 49 ? QStringLiteral("02") : QStringLiteral("00");
        // The goods total is that of the five lines below, 5 x 102.468 = 512.34, so both must
        // change together. Lines rounded to cents first would add up to 512.35.
        nota({"01", "0001    ", "S", "55", participante, numero, "1  ", "P", status, dia, dia,
              QStringLiteral("352611123456780001955500100%1").arg(numero) + QStringLiteral("12345678"), 512.34, "0", 0, 0,
              512.34, "9", 0, 0, 0, 512.34, 92.22, 0, 0, 0, 8.45, 38.94, 0, 0});
        for (int l = 1; l <= 5; ++l) {
            // Items are taken in sequence and wrap around: note i = 0 takes 1 to 5, and i = 199
            // takes 996 to 999 and then 0, as 1000 % itens is 0. Every code therefore exists among
            // the items inserted above.
            const QString codigo = pad(QStringLiteral("ITEM%1").arg((i * 5 + l) % itens, 6, 10, QLatin1Char('0')), 20);
            linha({"01", "0001    ", "S", "55", participante, numero, "1  ", QStringLiteral("%1").arg(l, 3, 10, QLatin1Char('0')),
                   codigo, pad(QString(), 100), 2.5, "UN    ", 102.468, 0, "S", "000", "5102", "510201", 102.468, 18, 18.44,
                   0, 0, 0, "0", "99", 0, 0, 0, "01", 102.468, 1.65, 0, 0, 1.69, "01", 102.468, 7.6, 0, 0, 7.79, conta});
        }
    }
    db.commit();
}

}  // namespace vexqz::bench
