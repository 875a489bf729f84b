// VEXQZ_BOTH_BACKENDS
// The service-note text imports: each layout's demo file (headers before their lines) with the
// line it refuses, a re-run that leaves the same rows; refusals of a sign in a number, a line
// whose header is missing or has another participant, a line without service code and
// description, a line of the other layout's length; the values as the registers keep them.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "common/Session.h"
#include "common/Valor.h"
#include "in86/service_notes/ImportacaoServicosTexto.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "support/TestDb.h"
#include "support/TestMain.h"

namespace in_tst_in86_service_import_text {
using namespace vexqz;
using namespace vexqz::in86;
using namespace Qt::StringLiterals;

namespace {

const QString kU1 = u"0001    "_s;

LayoutImportacao layout(const QString& nome) {
    if (nome == u"PM"_s) return LayoutImportacaoNotasServicoProprias();
    if (nome == u"PI"_s) return LayoutImportacaoItensServicoProprios();
    if (nome == u"TM"_s) return LayoutImportacaoNotasServicoTerceiros();
    return LayoutImportacaoItensServicoTerceiros();
}
QString demo(const QString& nome) {
    const QString arquivo = nome == u"PM"_s   ? u"notas_servico_proprias.txt"_s
                            : nome == u"PI"_s ? u"itens_servico_proprios.txt"_s
                            : nome == u"TM"_s ? u"notas_servico_terceiros.txt"_s
                                              : u"itens_servico_terceiros.txt"_s;
    return qEnvironmentVariable("VEXQZ_SOURCE_DIR") + u"/demo/in86/"_s + arquivo;
}
QString cabecalhoDe(const QString& nome) { return nome == u"PI"_s ? u"PM"_s : nome == u"TI"_s ? u"TM"_s : QString(); }

QString troca(QString linha, int posicao, const QString& texto) { return linha.replace(posicao - 1, texto.size(), texto); }

}  // namespace

class tst_in86_service_import_text : public QObject {
    Q_OBJECT
    test::TestDb m_db;
    QTemporaryDir m_dir;

    QString arquivo(const QStringList& linhas) {
        static int n = 0;
        const QString c = m_dir.path() + u"/servicos%1.txt"_s.arg(++n);
        QFile f(c);
        f.open(QIODevice::WriteOnly);
        for (const QString& l : linhas) f.write(l.toLatin1() + "\r\n");
        return c;
    }
    static ResultadoImportacaoTexto importa(const QString& nome, const QString& caminho, QStringList* log = nullptr) {
        ImportadorTextoIN86 imp(layout(nome));
        imp.fixos << qMakePair(u"CODIGOUNIDADE"_s, QVariant(kU1));
        imp.ocorrencia = [log](const QString& t) {
            if (log) *log << t;
        };
        return imp.importa(caminho);
    }
    static QStringList linhasDemo(const QString& nome) {
        QFile f(demo(nome));
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromLatin1(f.readAll()).split(u"\r\n"_s, Qt::SkipEmptyParts);
    }
    static int linhasDaUnidade(const QString& tabela) {
        return gBancoDados()
            .scalar(u"SELECT COUNT(*) FROM %1 WHERE CODIGOEMP = '01' AND CODIGOUNIDADE = ?"_s.arg(tabela), {kU1})
            .toInt();
    }
    static QString coluna(const QString& sql, const QVariantList& p) { return gBancoDados().scalar(sql, p).toString(); }

private slots:
    void init() {
        VEXQZ_OPEN_TEST_DB(m_db, true);
        gSessao().gCodigoEmp = u"01"_s;
        DialogService::install(new ScriptedDialogService);
    }
    void cleanup() { DialogService::install(nullptr); }

    void demoFiles_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("recusa");
        const QString fim = u", registro não será aceito. Linha 3"_s;
        QTest::newRow("own headers") << u"PM"_s << u"QZFisNFSrM"_s
                                     << u"Indicador de Cancelamento inválido"_s + fim + u". Valor: X"_s;
        QTest::newRow("own lines") << u"PI"_s << u"QZFisNFSrI"_s
                                   << u"Divergência entre Dados do Arquivo Mestre/Item"_s + fim;
        QTest::newRow("third parties' headers")
            << u"TM"_s << u"QZFisNFSrTM"_s
            << u"Valor Total de Serviços inválido"_s + fim + u". Valor: -0000000000001000"_s;
        QTest::newRow("third parties' lines") << u"TI"_s << u"QZFisNFSrTI"_s
                                              << u"Divergência entre Dados do Arquivo Mestre/Item"_s + fim;
    }
    void demoFiles() {
        QFETCH(QString, nome);
        QFETCH(QString, tabela);
        QFETCH(QString, recusa);
        if (!cabecalhoDe(nome).isEmpty()) QCOMPARE(importa(cabecalhoDe(nome), demo(cabecalhoDe(nome))).gravadas, qint64(2));
        const int antes = linhasDaUnidade(tabela);
        QStringList log;
        const ResultadoImportacaoTexto r = importa(nome, demo(nome), &log);
        QCOMPARE(r.linhas, qint64(3));
        QCOMPARE(r.gravadas, qint64(2));
        QVERIFY2(log.contains(recusa), qPrintable(log.join(u'\n')));
        QCOMPARE(linhasDaUnidade(tabela), antes + 2);
        QCOMPARE(importa(nome, demo(nome)).gravadas, qint64(2));
        QCOMPARE(linhasDaUnidade(tabela), antes + 2);
    }

    void refusals_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("linha");     // of the demo file
        QTest::addColumn<int>("posicao");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");  // with the line number and the value
        const QString fim = u", registro não será aceito. Linha 1"_s;
        QTest::newRow("own header: signed number") << u"PM"_s << 0 << 6 << u"+00320"_s
                                                   << u"Número de Nota Fiscal inválido"_s + fim + u". Valor: +00320"_s;
        QTest::newRow("own header: 31 November") << u"PM"_s << 0 << 12 << u"20261131"_s
                                                 << u"Data de Emissão inválida"_s + fim + u". Valor: 20261131"_s;
        QTest::newRow("own header: IRRF rate") << u"PM"_s << 0 << 68 << u"1,500"_s
                                               << u"Aliquota de IRRF inválida"_s + fim + u". Valor: 1,500"_s;
        QTest::newRow("own line: no header")
            << u"PI"_s << 0 << 6 << u"000399"_s
            << u"Número de Nota Fiscal inválido, ou não cadastrada"_s + fim + u". Valor: 000399"_s;
        QTest::newRow("own line: neither code nor description")
            << u"PI"_s << 0 << 23 << QString(65, u' ')
            << u"Código do Serviço ou Descrição deverão ser informadas"_s + fim + u". Valor: "_s + QString(65, u' ');
        QTest::newRow("own line: ISS value") << u"PI"_s << 0 << 144 << u"0000000000000600-"_s
                                             << u"Valor de ISS inválido"_s + fim + u". Valor: 0000000000000600-"_s;
        QTest::newRow("third line: another participant")
            << u"TI"_s << 0 << 23 << u"C00001        "_s
            << u"Número de Nota Fiscal inválido, ou não cadastrada"_s + fim + u". Valor: 000005520"_s;
        QTest::newRow("third line: line number") << u"TI"_s << 0 << 37 << u"0-1"_s
                                                 << u"Número de Linha inválida"_s + fim + u". Valor: 0-1"_s;
        QTest::newRow("third header: own layout's length")
            << u"TM"_s << -1 << 0 << QString() << u"Tamanho do registro do arquivo inválido : 107"_s;
    }
    void refusals() {
        QFETCH(QString, nome);
        QFETCH(int, linha);
        QFETCH(int, posicao);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        if (!cabecalhoDe(nome).isEmpty()) importa(cabecalhoDe(nome), demo(cabecalhoDe(nome)));
        // Row -1: the own header layout's first line given to the third parties' layout.
        const QString l = linha < 0 ? linhasDemo(u"PM"_s).value(0) : troca(linhasDemo(nome).value(linha), posicao, texto);
        QStringList log;
        QCOMPARE(importa(nome, arquivo({l}), &log).gravadas, qint64(0));
        QVERIFY2(log.contains(mensagem), qPrintable(log.join(u'\n')));
    }

    // The numbers zero-filled to the key, the amounts divided by 100, the participant as read
    // (registered or not); a line with only its description is taken.
    void storedValues() {
        QCOMPARE(importa(u"PM"_s, arquivo({troca(linhasDemo(u"PM"_s).value(0), 6, u"   320"_s)})).gravadas, qint64(1));
        const QVariantList nota{kU1, u"A    "_s, u"000320"_s};
        QCOMPARE(coluna(u"SELECT CODPARTICIPANTE FROM QZFisNFSrM WHERE CODIGOEMP = '01' AND CODIGOUNIDADE = ? "
                        "AND SERIE = ? AND NUMERO = ?"_s, nota),
                 u"C00001"_s.leftJustified(14));
        QCOMPARE(Valor::fromVariant(coluna(u"SELECT ALIQUOTAIRRF FROM QZFisNFSrM WHERE CODIGOEMP = '01' "
                                           "AND CODIGOUNIDADE = ? AND SERIE = ? AND NUMERO = ?"_s, nota))
                     .toPlain(2),
                 u"1.50"_s);
        QCOMPARE(importa(u"TM"_s, demo(u"TM"_s)).gravadas, qint64(2));
        QCOMPARE(importa(u"TM"_s, arquivo({troca(linhasDemo(u"TM"_s).value(1), 23, u"X99999        "_s)})).gravadas,
                 qint64(1));
        QCOMPARE(coluna(u"SELECT COUNT(*) FROM QZFisNFSrTM WHERE CODIGOEMP = '01' AND CODIGOUNIDADE = ? "
                        "AND NUMERO = '000005521'"_s, {kU1}).toInt(),
                 2);
        QCOMPARE(importa(u"TI"_s, demo(u"TI"_s)).gravadas, qint64(2));
        const QVariantList linha{kU1, u"F00001"_s.leftJustified(14), u"000005521"_s, u"001"_s};
        QCOMPARE(coluna(u"SELECT SERVICO FROM QZFisNFSrTI WHERE CODIGOEMP = '01' AND CODIGOUNIDADE = ? "
                        "AND CODPARTICIPANTE = ? AND NUMERO = ? AND LINHA = ?"_s, linha),
                 QString(20, u' '));
        QCOMPARE(Valor::fromVariant(coluna(u"SELECT VALORISS FROM QZFisNFSrTI WHERE CODIGOEMP = '01' "
                                           "AND CODIGOUNIDADE = ? AND CODPARTICIPANTE = ? AND NUMERO = ? "
                                           "AND LINHA = ?"_s, linha))
                     .toPlain(2),
                 u"7.00"_s);
    }
};

VEXQZ_TEST_MAIN(tst_in86_service_import_text)

}  // namespace in_tst_in86_service_import_text
#include "tst_in86_service_import_text.moc"
