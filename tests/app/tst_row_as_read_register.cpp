// The row as read in the windows of the register frame, one kind of window a row: a plain
// code table, a key typed among the fields, a part of the table's key held by an ordinary
// field (a period's first day), a row found by its own key columns, the company's
// holders and closing dates (several rows of a table), an IN86 note and one of its lines, and
// an energy document (whose PIS/Pasep window opens after an add). On one station the ordinary
// sequences are never refused; with two, another station's save survives and is shown. The
// windows saving several rows save them all or none.
// VEXQZ_BOTH_BACKENDS
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlRecord>
#include <QSqlIndex>
#include <QVBoxLayout>
#include <QtTest>
#include <functional>
#include <memory>

#include "admin/frmTabModDataF.h"
#include "admin/frmTabPer.h"
#include "admin/frmTabTitular.h"
#include "codes/frmTabMunicipio.h"
#include "codes/frmtabPai.h"
#include "common/ErrorReport.h"
#include "common/Regras.h"
#include "common/Session.h"
#include "common/Valor.h"
#include "frame/document/DocumentTable.h"
#include "in86/goods_notes/JanelasNotas.h"
#include "sped/registers/codetables/frmTabQZSRFAtv.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/FlexGrid.h"
#include "shell/WindowRegistry.h"
#include "sped/registers/documents/DocumentoPisCofins.h"
#include "sped/registers/energy/frmMovQZSNfEn.h"
#include "support/TestDb.h"
#include "support/TestMain.h"
#include "tools/Consulta.h"

namespace vexqz {
void registerAllWindows();
}

namespace in_tst_row_as_read_register {
using namespace vexqz;


namespace {

// The company sub-windows take the company from the window that opens them.
struct Abridor : QWidget {
    Abridor() {
        auto* l = new QVBoxLayout(this);
        for (const auto& [n, v] : {std::pair{"txtCódigo", "01"}, std::pair{"txtNome", "EMPRESA"},
                                   std::pair{"txtDataFechamento", "31122025"}}) {
            auto* e = new QLineEdit(QString::fromUtf8(v), this);
            e->setObjectName(QString::fromUtf8(n));
            l->addWidget(e);
        }
    }
};

// A window and what it was opened from.
struct Aberta {
    std::unique_ptr<QWidget> abridor;
    std::unique_ptr<RegisterWindow> janela;
};

void digita(RegisterWindow& w, const QList<std::pair<QString, QString>>& campos) {
    for (const auto& [c, v] : campos) {
        w.setValor(c, v);
        w.enter(c);
    }
}

QString texto(const QVariant& v) { return v.toString().trimmed(); }

// The first energy document, its key in key order.
QSqlRecord documento() {
    const auto r = gBancoDados().first(
        QStringLiteral("SELECT * FROM %1 ORDER BY MODELONOTA, NUMERO").arg(docs::energia().cabecalho->config().table));
    return r ? *r : QSqlRecord();
}

// One kind of window.
struct Caso {
    const char* nome;
    std::function<Aberta()> abre;                       // a fresh window
    // Types the key of the stored row (novo: of a row not stored) and runs its look-up; the
    // fields on screen stay when nothing is found, so "&Incluir" then has what it needs.
    std::function<void(RegisterWindow&, bool novo)> le;
    QList<std::pair<QString, QString>> novoTambem;      // typed as well for a new row (values that must differ)
    QString campo;                                      // the field changed
    QString valor1, valor2;                             // typed in turn
    std::function<QString(bool novo)> gravado;          // the field's column as stored, as the field shows it
    QString deB;                                        // the statement of station B over the stored row (one ? = the value)
    QVariant valorDeB;
    QString deBNaTela;                                  // the field after the reload
    QString esvazia{};                                  // without a key: the statement that leaves no row read (a new start)
    bool controleK = false;                             // Ctrl+K on the line reads without showing
    QString linha{};                                    // a window saving several rows: the one changed, as told
};

QString ddmmaaaa(const QVariant& v) { return dataDoBanco(v).toString(QStringLiteral("ddMMyyyy")); }

// Two periods of the CPRB activity 00000123, each named by the code and its first day.
const QString kAtividade = QStringLiteral("00000123");
void periodosCprb() {
    for (const int ano : {2020, 2022})
        gBancoDados().execute(QStringLiteral("INSERT INTO QZSAtvContPrev (CodAtividade, DataInicioVig, DataFimVig, "
                                             "Aliquota, NCM, Descricao) VALUES (?, ?, ?, ?, ?, ?)"),
                              {kAtividade, QDate(ano, 1, 1), QDate(ano, 12, 31), ano == 2020 ? 2 : 4,
                               QString(15, QLatin1Char(' ')), QStringLiteral("Periodo %1").arg(ano)});
}
QVariant colunaDoPeriodo(const QString& coluna, int ano) {
    return gBancoDados().scalar(
        QStringLiteral("SELECT %1 FROM QZSAtvContPrev WHERE CodAtividade = ? AND DataInicioVig = ?").arg(coluna),
        {kAtividade, QDate(ano, 1, 1)});
}

const QList<Caso>& casos() {
    static const QList<Caso> lista{
        {"code table (countries)",
         [] { return Aberta{{}, std::make_unique<frmtabPai>()}; },
         [](RegisterWindow& w, bool novo) {
             w.campoChave()->setText(novo ? QStringLiteral("YY") : QStringLiteral("AR"));
             w.validaChave();
         },
         {{QStringLiteral("txtCodIBGE"), QStringLiteral("99997")}},
         QStringLiteral("txtDescrição"), QStringLiteral("PRIMEIRA"), QStringLiteral("SEGUNDA"),
         [](bool novo) {
             return texto(gBancoDados().scalar(QStringLiteral("SELECT DESCRICAO_PAIS FROM GRLAPAIS WHERE PAIS = ?"),
                                               {novo ? QStringLiteral("YY") : QStringLiteral("AR")}));
         },
         QStringLiteral("UPDATE GRLAPAIS SET DESCRICAO_PAIS = ? WHERE PAIS = 'AR'"), QStringLiteral("DE B"),
         QStringLiteral("DE B")},
        {"key part among the fields (municipalities)",
         [] { return Aberta{{}, std::make_unique<frmTabMunicipio>()}; },
         [](RegisterWindow& w, bool novo) {
             w.campoChave()->setText(QStringLiteral("SP"));
             QTest::keyClick(w.campoChave(), Qt::Key_Return);
             digita(w, {{QStringLiteral("txtDescriçãoAbrev"), novo ? QStringLiteral("NOVA VEXQZ") : QStringLiteral("ADAMANTINA")}});
         },
         {{QStringLiteral("txtCodIBGE"), QStringLiteral("3599999")}},
         QStringLiteral("txtDescrição"), QStringLiteral("Primeira"), QStringLiteral("Segunda"),
         [](bool novo) {
             return texto(gBancoDados().scalar(
                 QStringLiteral("SELECT DESC_MUNICIPIO FROM GRLAMUNI WHERE UNIDADE_FEDERACAO = 'SP' AND RTRIM(MUNICIPIO) = ?"),
                 {novo ? QStringLiteral("NOVA VEXQZ") : QStringLiteral("ADAMANTINA")}));
         },
         QStringLiteral("UPDATE GRLAMUNI SET DESC_MUNICIPIO = ? WHERE UNIDADE_FEDERACAO = 'SP' AND MUNICIPIO LIKE 'ADAMANTINA%'"),
         QStringLiteral("De B"), QStringLiteral("De B")},
        {"key part in an ordinary field (CPRB periods)",
         [] {
             periodosCprb();
             return Aberta{{}, std::make_unique<frmTabQZSRFAtv>()};
         },
         [](RegisterWindow& w, bool novo) {
             w.campoChave()->setText(QStringLiteral("123"));
             w.validaChave();
             digita(w, {{QStringLiteral("txtInicial"), novo ? QStringLiteral("01012021") : QStringLiteral("01012020")}});
         },
         {{QStringLiteral("txtFinal"), QStringLiteral("31122021")}},
         QStringLiteral("txtDescrição"), QStringLiteral("PRIMEIRA"), QStringLiteral("SEGUNDA"),
         [](bool novo) { return texto(colunaDoPeriodo(QStringLiteral("Descricao"), novo ? 2021 : 2020)); },
         QStringLiteral("UPDATE QZSAtvContPrev SET Descricao = ? WHERE CodAtividade = '00000123' AND "
                        "DataInicioVig = '2020-01-01'"),
         QStringLiteral("DE B"), QStringLiteral("DE B")},
        {"row found by its own key (grants)",
         [] { return Aberta{{}, std::make_unique<frmTabPer>()}; },
         [](RegisterWindow& w, bool novo) {
             digita(w, {{QStringLiteral("txtMatricula"), QStringLiteral("FISCAL")},
                        {QStringLiteral("txtFunção"), novo ? QStringLiteral("99") : QStringLiteral("11")}});
         },
         {},
         QStringLiteral("txtDescrição"), QStringLiteral("PRIMEIRA"), QStringLiteral("SEGUNDA"),
         [](bool novo) {
             return texto(gBancoDados().scalar(QStringLiteral("SELECT DESCRICAO FROM AUTORIZAMATRQZ WHERE CODIGOEMP = '01' "
                                                              "AND MATRICULA LIKE 'FISCAL%' AND RTRIM(FUNCAO) = ?"),
                                               {novo ? QStringLiteral("99") : QStringLiteral("11")}));
         },
         QStringLiteral("UPDATE AUTORIZAMATRQZ SET DESCRICAO = ? WHERE CODIGOEMP = '01' AND MATRICULA LIKE 'FISCAL%' "
                        "AND RTRIM(FUNCAO) = '11'"),
         QStringLiteral("DE B"), QStringLiteral("DE B")},
        {"several rows (holders)",
         [] {
             auto a = std::make_unique<Abridor>();
             auto w = std::make_unique<frmTabTitular>(a.get());
             return Aberta{std::move(a), std::move(w)};
         },
         {}, {},
         QStringLiteral("txtEMail1"), QStringLiteral("a@vexqzdemo.com.br"), QStringLiteral("b@vexqzdemo.com.br"),
         [](bool) {
             return texto(gBancoDados().scalar(
                 QStringLiteral("SELECT EMAIL FROM TITULAR WHERE CodigoEmp = '01' AND SEQUENCIATITULAR = '01'")));
         },
         QStringLiteral("UPDATE TITULAR SET EMAIL = ? WHERE CodigoEmp = '01' AND SEQUENCIATITULAR = '01'"),
         QStringLiteral("b@outra.com.br"), QStringLiteral("b@outra.com.br"),
         QStringLiteral("DELETE FROM TITULAR WHERE CodigoEmp = '01'"), false, QStringLiteral("Titular (1)")},
        {"several rows (closing dates)",
         [] {
             auto a = std::make_unique<Abridor>();
             auto w = std::make_unique<frmTabModDataF>(a.get());
             return Aberta{std::move(a), std::move(w)};
         },
         {}, {},
         QStringLiteral("txtContasRec"), QStringLiteral("31012026"), QStringLiteral("28022026"),
         [](bool) {
             return ddmmaaaa(gBancoDados().scalar(
                 QStringLiteral("SELECT DataFechamento FROM PARAMMODDATAF WHERE CodigoEmp = '01' AND Modulo = 'CR'")));
         },
         QStringLiteral("UPDATE PARAMMODDATAF SET DataFechamento = ? WHERE CodigoEmp = '01' AND Modulo = 'CR'"),
         QDate(2026, 3, 31), QStringLiteral("31032026"),
         QStringLiteral("DELETE FROM PARAMMODDATAF WHERE CodigoEmp = '01'"), false, QStringLiteral("Contas a Receber")},
        {"key chain (IN86 note)",
         [] { return Aberta{{}, std::make_unique<frmMovQZFISNFPMestre>()}; },
         [](RegisterWindow& w, bool novo) {
             digita(w, {{QStringLiteral("txtUnidade"), QStringLiteral("0001")}, {QStringLiteral("txtTipoNota"), QStringLiteral("S")}});
             w.campoChave()->setText(novo ? QStringLiteral("1099") : QStringLiteral("1001"));
             w.validaChave();
         },
         {},
         QStringLiteral("txtObservacao"), QStringLiteral("PRIMEIRA"), QStringLiteral("SEGUNDA"),
         [](bool novo) {
             return texto(gBancoDados().scalar(QStringLiteral("SELECT OBSERVACAO FROM QZFisNFPJM WHERE CODIGOEMP = '01' AND "
                                                              "CODIGOUNIDADE = '0001    ' AND TIPO = 'S' AND NUMERO = ?"),
                                               {novo ? QStringLiteral("001099") : QStringLiteral("001001")}));
         },
         QStringLiteral("UPDATE QZFisNFPJM SET OBSERVACAO = ? WHERE CODIGOEMP = '01' AND CODIGOUNIDADE = '0001    ' AND "
                        "TIPO = 'S' AND NUMERO = '001001'"),
         QStringLiteral("DE B"), QStringLiteral("DE B")},
        {"IN86 note line",
         [] { return Aberta{{}, std::make_unique<frmMovQZFISNFPItem>()}; },
         [](RegisterWindow& w, bool novo) {
             digita(w, {{QStringLiteral("txtUnidade"), QStringLiteral("0001")},
                        {QStringLiteral("txtTipoNota"), QStringLiteral("S")},
                        {QStringLiteral("txtNumeroNota"), QStringLiteral("1001")}});
             w.campoChave()->setText(novo ? QStringLiteral("9") : QStringLiteral("1"));
             w.validaChave();
         },
         {},
         QStringLiteral("txtObservacao"), QStringLiteral("PRIMEIRA"), QStringLiteral("SEGUNDA"),
         [](bool novo) {
             return texto(gBancoDados().scalar(QStringLiteral("SELECT DESCRICAO FROM QZFisNFPJI WHERE CODIGOEMP = '01' AND "
                                                              "CODIGOUNIDADE = '0001    ' AND TIPO = 'S' AND "
                                                              "NUMERO = '001001' AND LINHA = ?"),
                                               {novo ? QStringLiteral("009") : QStringLiteral("001")}));
         },
         QStringLiteral("UPDATE QZFisNFPJI SET DESCRICAO = ? WHERE CODIGOEMP = '01' AND CODIGOUNIDADE = '0001    ' AND "
                        "TIPO = 'S' AND NUMERO = '001001' AND LINHA = '001'"),
         QStringLiteral("DE B"), QStringLiteral("DE B"), {}, true},
        {"document (energy)",
         [] { return Aberta{{}, std::make_unique<frmMovQZSNfEn>()}; },
         [](RegisterWindow& w, bool novo) {
             const QSqlRecord r = documento();
             digita(w, {{QStringLiteral("txtUnidade"), r.value(QStringLiteral("CODIGOUNIDADE")).toString()},
                        {QStringLiteral("txtCodParticipante"), r.value(QStringLiteral("CODPARTICIPANTE")).toString()},
                        {QStringLiteral("txtTipoDocumento"), r.value(QStringLiteral("MODELONOTA")).toString()},
                        {QStringLiteral("txtNumeroNota"), r.value(QStringLiteral("NUMERO")).toString()}});
             w.campoChave()->setText(novo ? QStringLiteral("9") : r.value(QStringLiteral("SERIE")).toString());
             w.validaChave();
         },
         {},
         QStringLiteral("txtValorICMS"), QStringLiteral("1,00"), QStringLiteral("2,00"),
         [](bool novo) {
             const QSqlRecord r = documento();
             QStringList condicao;
             QVariantList p;
             for (const auto& c : docs::energia().cabecalho->config().key) {
                 if (novo && c.name.compare(QLatin1String("SERIE"), Qt::CaseInsensitive) == 0) {
                     condicao << QStringLiteral("RTRIM(SERIE) = '9'");
                     continue;
                 }
                 condicao << c.name + QStringLiteral(" = ?");
                 p << r.value(c.name);
             }
             const QVariant v = gBancoDados().scalar(
                 QStringLiteral("SELECT VALORTOTICMS FROM %1 WHERE %2")
                     .arg(docs::energia().cabecalho->config().table, condicao.join(QStringLiteral(" AND "))),
                 p);
             return v.isNull() ? QString() : Valor::fromVariant(v).toDisplay(2);
         },
         QStringLiteral("UPDATE %1 SET VALORTOTICMS = ? WHERE NUMERO = '%2' AND SERIE = '%3' AND MODELONOTA = '%4'"),
         3, QStringLiteral("3,00")},
    };
    return lista;
}

// The energy document's statement of station B names the first document.
QString deB(const Caso& c) {
    if (!c.deB.contains(QLatin1String("%1"))) return c.deB;
    const QSqlRecord r = documento();
    return c.deB.arg(docs::energia().cabecalho->config().table, r.value(QStringLiteral("NUMERO")).toString(),
                     r.value(QStringLiteral("SERIE")).toString(), r.value(QStringLiteral("MODELONOTA")).toString());
}

// What a window saving several rows tells when one stops the save: the reason, the row.
QString deUmaLinha(const QString& motivo, const QString& linha) {
    return linha.isEmpty() ? motivo : motivo + QStringLiteral("\n\nRegistro: %1. Nada foi gravado.").arg(linha);
}

// The rows of a query, their columns trimmed and joined, in order.
QStringList linhas(const QString& sql) {
    QStringList out;
    QSqlQuery q = gBancoDados().select(sql);
    while (q.next()) {
        QStringList cols;
        for (int i = 0; i < q.record().count(); ++i) cols << texto(q.value(i));
        out << cols.join(QLatin1Char('|'));
    }
    return out;
}
const QString kTitulares = QStringLiteral(
    "SELECT SEQUENCIATITULAR, NomeTITULAR, CPFTITULAR, EMAIL FROM TITULAR WHERE CodigoEmp = '01' ORDER BY 1");
const QString kModulos =
    QStringLiteral("SELECT Modulo, DataFechamento FROM PARAMMODDATAF WHERE CodigoEmp = '01' ORDER BY 1");

// Makes the database refuse op ("INSERT", "UPDATE", "DELETE") on the rows of tabela whose
// coluna holds valor.
void recusaNaBase(bool postgres, const QString& op, const QString& tabela, const QString& coluna, const QString& valor) {
    const QString linha = QStringLiteral("%1.%2 = '%3'").arg(op == QLatin1String("INSERT") ? "NEW" : "OLD", coluna, valor);
    if (postgres) {
        gBancoDados().execute(QStringLiteral("CREATE FUNCTION recusa_teste() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                                             "'recusada'; END $$ LANGUAGE plpgsql"));
        gBancoDados().execute(QStringLiteral("CREATE TRIGGER recusa_teste BEFORE %1 ON %2 FOR EACH ROW WHEN (%3) "
                                             "EXECUTE FUNCTION recusa_teste()")
                                  .arg(op, tabela, linha));
    } else {
        gBancoDados().execute(QStringLiteral("CREATE TRIGGER recusa_teste BEFORE %1 ON %2 WHEN %3 BEGIN "
                                             "SELECT RAISE(ABORT, 'recusada'); END")
                                  .arg(op, tabela, linha));
    }
}
void aceitaNaBase(bool postgres, const QString& tabela) {
    gBancoDados().execute(postgres ? QStringLiteral("DROP TRIGGER recusa_teste ON %1").arg(tabela)
                                   : QStringLiteral("DROP TRIGGER recusa_teste"));
}

enum Passos { IncluiAltera, IncluiExclui, LeAlteraDuasVezes, LimpaIncluiAltera, ControleKAltera };

// The roads that put a stored row on screen without the user's Enter on its key.
enum Caminho { GradeAposOutra, GradeSemLeitura, Consulta };

// Messages that refuse a write.
bool recusa(const QStringList& ditas) {
    for (const QString& m : ditas)
        if (m == kMsgRegistroAlterado || m == kMsgChaveNaoLida || m == kMsgChaveNaoEncontrada ||
            m.contains(QLatin1String("já cadastrad")))
            return true;
    return false;
}

// The window's first free text a user can change (not a key, at least 12 characters): null
// when it has none.
const RegisterWindow::Field* textoLivre(RegisterWindow* w) {
    for (const auto& f : w->config().fields)
        if (f.kind == FieldKind::Text && f.freeText && !f.readOnly && !f.keyPart && !f.column.isEmpty() &&
            f.width >= 12 && w->controle(f.name)->isEnabled())
            return &f;
    return nullptr;
}

}  // namespace

class TstRowAsReadRegister : public QObject {
    Q_OBJECT
    test::TestDb m_db;
    ScriptedDialogService* m_dialogs = nullptr;

    // The detail windows a write opened over the window (a document's PIS/Pasep) are closed,
    // as the user would before going on.
    static void fechaDetalhes(QWidget* janela) {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t != janela && t->isVisible() && t->inherits("vexqz::JanelaDetalhe")) t->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Whatever a step opened over the window (a sub-window, a detail) is closed.
    static void fechaOutras(QWidget* janela) {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t != janela && t->isVisible() && !t->inherits("QMenu")) t->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Every field and key link as it stands.
    static QList<std::pair<QString, QString>> retrato(const RegisterWindow& w) {
        QList<std::pair<QString, QString>> out;
        for (const auto& k : w.config().keyChain) out.append({k.name, w.valor(k.name)});
        for (const auto& f : w.config().fields) out.append({f.name, w.valor(f.name)});
        return out;
    }

    // What each menu window is made of, as the first row to open it found it (or the walk over
    // the key columns, which builds them all before): a row of the walks
    // over every menu window that cannot apply to the window is skipped, as that row itself would
    // skip it, before a fresh copy of the database is made for it (most menu windows are not
    // register windows browsing a grid, and the copies were most of the walks' time).
    struct Forma {
        bool navega;      // a register window browsing its rows with a grid and "&Próximo"
        bool chaveUnica;  // a register window with a grid and a one-field key
    };
    QHash<QString, Forma> m_formas;
    void lembraForma(const QString& menu, const RegisterWindow* w) {
        const bool grade = w && w->grade() && w->campoChave();
        m_formas.insert(menu, {grade && w->botao(QStringLiteral("cmdPróximo")), grade && w->config().keyChain.isEmpty()});
    }
    // Why the current row of a walk cannot apply to its window, once known; empty otherwise.
    QString naoSeAplica() {
        const QByteArray funcao = QTest::currentTestFunction();
        const bool navega = funcao == "rowShownThenChangedAndDeleted";
        if (!navega && funcao != "gridRowTwiceAfterAnotherStation") return {};
        QFETCH(QString, menu);
        const auto forma = m_formas.constFind(menu);
        if (forma == m_formas.cend()) return {};
        if (navega && !forma->navega) return QStringLiteral("not a register window browsing its rows with a grid");
        if (!navega && !forma->chaveUnica) return QStringLiteral("not a register window with a grid and a one-field key");
        return {};
    }

private slots:
    void init() {
        if (const QString razao = naoSeAplica(); !razao.isEmpty()) QSKIP(qPrintable(razao));
        VEXQZ_OPEN_TEST_DB(m_db, true);
        gSessao().gCodigoEmp = QStringLiteral("01");
        gSessao().gMatricula = QStringLiteral("DEMO           ");
        m_dialogs = new ScriptedDialogService;
        DialogService::install(m_dialogs);
    }
    void cleanup() {
        fechaDetalhes(nullptr);
        DialogService::install(nullptr);
    }

    // One station: what the user just saw or wrote is never taken for another's change.
    void oneStation_data() {
        QTest::addColumn<int>("caso");
        QTest::addColumn<int>("passos");
        for (int i = 0; i < casos().size(); ++i) {
            const QByteArray n = casos()[i].nome;
            QTest::newRow(n + ", add then change") << i << int(IncluiAltera);
            QTest::newRow(n + ", add then delete") << i << int(IncluiExclui);
            QTest::newRow(n + ", read then change twice") << i << int(LeAlteraDuasVezes);
            QTest::newRow(n + ", Limpar then add then change") << i << int(LimpaIncluiAltera);
            if (casos()[i].controleK) QTest::newRow(n + ", Ctrl+K then change") << i << int(ControleKAltera);
        }
    }
    void oneStation() {
        QFETCH(int, caso);
        QFETCH(int, passos);
        const Caso& c = casos()[caso];
        Aberta a = c.abre();
        RegisterWindow& w = *a.janela;
        if (c.le) c.le(w, false);
        QVERIFY2(w.botao(QStringLiteral("cmdAlterar"))->isEnabled(), qPrintable(m_dialogs->messages().join('|')));
        const bool novo = passos == IncluiAltera || passos == IncluiExclui || passos == LimpaIncluiAltera;
        if (novo) {
            if (passos == LimpaIncluiAltera || !c.esvazia.isEmpty()) {
                const auto visto = retrato(w);
                if (!c.esvazia.isEmpty()) gBancoDados().execute(c.esvazia);
                w.limpar();
                for (const auto& [n, v] : visto) w.setValor(n, v);
            }
            // A look-up that finds nothing (a key without a row typed over the row shown).
            if (c.le) c.le(w, true);
            for (const auto& [n, v] : c.novoTambem) w.setValor(n, v);
            QVERIFY2(w.botao(QStringLiteral("cmdIncluir"))->isEnabled(), qPrintable(m_dialogs->messages().join('|')));
            w.setValor(c.campo, c.valor1);
            w.incluir();
            fechaDetalhes(&w);
            QVERIFY2(!recusa(m_dialogs->messages()), qPrintable(m_dialogs->messages().join('|')));
            QCOMPARE(c.gravado(true), c.valor1);
        }
        if (passos == ControleKAltera) {
            // Nothing read: the line's key and fields typed, then Ctrl+K on its number:
            // checked, not shown.
            const auto visto = retrato(w);
            const QString linha = w.chave();
            w.limpar();
            for (const auto& [n, v] : visto) w.setValor(n, v);
            w.campoChave()->setText(linha);
            w.setValor(c.campo, c.valor1);
            auto* j = qobject_cast<JanelaItemIN86*>(&w);
            QVERIFY(j);
            j->controleK(QStringLiteral("txtLinha"));
            QCOMPARE(w.valor(c.campo), c.valor1);
            QVERIFY(w.botao(QStringLiteral("cmdAlterar"))->isEnabled());
            w.alterar();
            QVERIFY2(!recusa(m_dialogs->messages()), qPrintable(m_dialogs->messages().join('|')));
            QCOMPARE(c.gravado(false), c.valor1);
            return;
        }
        if (passos == IncluiExclui) {
            m_dialogs->answers = {MsgAnswer::Yes, MsgAnswer::Yes};
            w.excluir();
            QVERIFY2(!recusa(m_dialogs->messages()), qPrintable(m_dialogs->messages().join('|')));
            QCOMPARE(c.gravado(true), QString());
            return;
        }
        // The change right after the add or the read, and one more after it.
        for (const QString& v : {c.valor2, passos == LeAlteraDuasVezes ? c.valor1 : c.valor2}) {
            w.setValor(c.campo, v);
            w.alterar();
            fechaDetalhes(&w);
            QVERIFY2(!recusa(m_dialogs->messages()), qPrintable(m_dialogs->messages().join('|')));
            QCOMPARE(c.gravado(novo), v);
        }
    }

    // Two stations: B saves the row A read; A's "&Alterar" is refused and shows B's row, and
    // A's second "&Alterar" writes what is now on screen: B's change survives both.
    void twoStations_data() {
        QTest::addColumn<int>("caso");
        for (int i = 0; i < casos().size(); ++i) QTest::newRow(casos()[i].nome) << i;
    }
    void twoStations() {
        QFETCH(int, caso);
        const Caso& c = casos()[caso];
        Aberta a = c.abre();
        RegisterWindow& w = *a.janela;
        if (c.le) c.le(w, false);
        QVERIFY(w.botao(QStringLiteral("cmdAlterar"))->isEnabled());
        m_db.second().execute(deB(c), {c.valorDeB});
        w.setValor(c.campo, c.valor1);
        m_dialogs->clear();
        w.alterar();
        QCOMPARE(m_dialogs->messages(), QStringList{deUmaLinha(kMsgRegistroAlterado, c.linha)});
        QCOMPARE(c.gravado(false), c.deBNaTela);
        QCOMPARE(w.valor(c.campo), c.deBNaTela);
        m_dialogs->clear();
        w.alterar();
        QVERIFY2(m_dialogs->messages().isEmpty(), qPrintable(m_dialogs->messages().join('|')));
        QCOMPARE(c.gravado(false), c.deBNaTela);
        // The write padded the field to its width.
        QCOMPARE(texto(w.valor(c.campo)), c.deBNaTela);
        QVERIFY(!gBancoDados().inTransaction());
    }

    // A period of the CPRB activities is its code with its first day, typed among the fields:
    // A reads the 2020 period, B changes the 2022 one, A types another first day and writes.
    // Only the period read is written or deleted; any other named on screen is told as not
    // the one read, and a delete that finds nothing to delete is told as not found.
    void periodTypedAmongTheFields_data() {
        QTest::addColumn<bool>("leAntes");    // A read the 2020 period first
        QTest::addColumn<QString>("inicio");  // the first day A types then (without Enter)
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("dito");
        QTest::newRow("change, the 2022 period typed over the 2020 one read")
            << true << "01012022" << "alterar" << kMsgChaveNaoLida;
        QTest::newRow("delete, the 2022 period typed over the 2020 one read")
            << true << "01012022" << "excluir" << kMsgChaveNaoLida;
        QTest::newRow("delete, a first day of no period typed over the one read")
            << true << "01012023" << "excluir" << kMsgChaveNaoLida;
        QTest::newRow("delete, nothing read, a first day of no period")
            << false << "01012023" << "excluir" << kMsgChaveNaoEncontrada;
    }
    void periodTypedAmongTheFields() {
        QFETCH(bool, leAntes);
        QFETCH(QString, inicio);
        QFETCH(QString, acao);
        QFETCH(QString, dito);
        periodosCprb();
        frmTabQZSRFAtv w;
        w.campoChave()->setText(QStringLiteral("123"));
        w.validaChave();
        if (leAntes) {
            digita(w, {{QStringLiteral("txtInicial"), QStringLiteral("01012020")}});
            QVERIFY(w.botao(QStringLiteral("cmdAlterar"))->isEnabled());
        }
        m_db.second().execute(
            QStringLiteral("UPDATE QZSAtvContPrev SET Aliquota = 9 WHERE CodAtividade = ? AND DataInicioVig = ?"),
            {kAtividade, QDate(2022, 1, 1)});
        for (const auto& [c, v] : {std::pair{QStringLiteral("txtInicial"), inicio},
                                   std::pair{QStringLiteral("txtFinal"), QStringLiteral("31122022")},
                                   std::pair{QStringLiteral("txtAliquota"), QStringLiteral("7")}})
            w.setValor(c, v);
        m_dialogs->clear();
        QSignalSpy gravado(&w, &RegisterWindow::gravado);
        if (acao == QLatin1String("alterar")) w.alterar();
        else w.excluir();
        QCOMPARE(m_dialogs->messages(), QStringList{dito});
        QCOMPARE(gravado.count(), 0);
        // B's rate and both periods as they were.
        QCOMPARE(Valor::fromVariant(colunaDoPeriodo(QStringLiteral("Aliquota"), 2022)).toPlain(0), QStringLiteral("9"));
        QCOMPARE(texto(colunaDoPeriodo(QStringLiteral("Descricao"), 2022)), QStringLiteral("Periodo 2022"));
        QCOMPARE(texto(colunaDoPeriodo(QStringLiteral("Descricao"), 2020)), QStringLiteral("Periodo 2020"));
        QCOMPARE(Valor::fromVariant(colunaDoPeriodo(QStringLiteral("Aliquota"), 2020)).toPlain(0), QStringLiteral("2"));
        QCOMPARE(gBancoDados().scalar(QStringLiteral("SELECT count(*) FROM QZSAtvContPrev WHERE CodAtividade = ?"),
                                      {kAtividade}).toInt(), 2);
        QVERIFY(!gBancoDados().inTransaction());
        // The period read is still the one written when its own first day is back on screen.
        if (leAntes) {
            w.setValor(QStringLiteral("txtInicial"), QStringLiteral("01012020"));
            w.setValor(QStringLiteral("txtFinal"), QStringLiteral("31122020"));
            m_dialogs->clear();
            w.alterar();
            QVERIFY2(m_dialogs->messages().isEmpty(), qPrintable(m_dialogs->messages().join('|')));
            QCOMPARE(Valor::fromVariant(colunaDoPeriodo(QStringLiteral("Aliquota"), 2020)).toPlain(0), QStringLiteral("7"));
            QCOMPARE(Valor::fromVariant(colunaDoPeriodo(QStringLiteral("Aliquota"), 2022)).toPlain(0), QStringLiteral("9"));
        }
    }

    // A column of the table's key that a window shows among its ordinary fields names its row
    // as much as the key field does: every register window of the menu names it (a key part,
    // or the table's key as rowKey), so a change or delete never writes another row than the
    // one read under it.
    void keyColumnsAmongTheFieldsNameTheRow() {
        static const bool registrado = (registerAllWindows(), true);
        Q_UNUSED(registrado);
        QStringList faltam;
        for (const QString& menu : WindowRegistry::instance().controls()) {
            std::unique_ptr<QWidget> janela(WindowRegistry::instance().create(menu));
            fechaOutras(janela.get());
            auto* w = qobject_cast<RegisterWindow*>(janela.get());
            // Built here anyway: the walks below skip the windows they cannot apply to before
            // a copy of the database is made for their first row.
            lembraForma(menu, w);
            if (!w || w->config().table.isEmpty()) continue;
            const RegisterWindow::Config& c = w->config();
            QStringList nomeadas = c.scopeColumns + c.rowKey;
            for (const auto& k : c.keyChain) nomeadas << k.column;
            if (!c.keyColumn.isEmpty()) nomeadas << c.keyColumn;
            for (const auto& f : c.fields)
                if (f.keyPart) nomeadas << f.column;
            const QSqlIndex chave = gBancoDados().handle().primaryIndex(c.table);
            for (const auto& f : c.fields)
                for (int i = 0; i < chave.count(); ++i)
                    if (!f.column.isEmpty() && f.column.compare(chave.fieldName(i), Qt::CaseInsensitive) == 0 &&
                        !nomeadas.contains(f.column, Qt::CaseInsensitive))
                        faltam << menu + QLatin1Char(' ') + c.table + QLatin1Char('.') + f.column;
        }
        QVERIFY2(faltam.isEmpty(), qPrintable(faltam.join(QStringLiteral(", "))));
    }

    // Every register window of the menu whose grid lists its rows: a row put on screen by a
    // double-click on the grid, the road on which a window may copy the cells instead of
    // reading the row (the postal codes), after another row was read ("&Próximo") or after
    // "&Limpar" with the key typed back (nothing read); or by the key's look-up (F2), whose
    // answer comes with an Enter. A free-text field typed, "&Alterar", then "&Excluir":
    // neither is refused as a row not read, changed or gone, the typed text is stored and
    // stays on screen, and the row goes.
    void rowShownThenChangedAndDeleted_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("caminho");
        static const bool registrado = (registerAllWindows(), true);
        Q_UNUSED(registrado);
        for (const QString& c : WindowRegistry::instance().controls()) {
            QTest::newRow(qPrintable(c + QStringLiteral(", grid row, another row read"))) << c << int(GradeAposOutra);
            QTest::newRow(qPrintable(c + QStringLiteral(", grid row, nothing read"))) << c << int(GradeSemLeitura);
            QTest::newRow(qPrintable(c + QStringLiteral(", look-up"))) << c << int(Consulta);
        }
    }
    void rowShownThenChangedAndDeleted() {
        QFETCH(QString, menu);
        QFETCH(int, caminho);
        const bool outraLida = caminho != GradeSemLeitura;
        // The postal codes list the codes of the key's first five digits: a second one there.
        gBancoDados().execute(QStringLiteral("INSERT INTO CEP (CEP, ENDERECO, TIPOLOGR, COMPLEMENTO, BAIRRO, CIDADE, UF) "
                                             "SELECT '01001999', 'RUA VEXQZ', 'RUA', ' ', 'SE', 'SAO PAULO', 'SP' "
                                             "FROM CEP WHERE CEP = '01001000'"));
        std::unique_ptr<QWidget> janela(WindowRegistry::instance().create(menu));
        auto* w = qobject_cast<RegisterWindow*>(janela.get());
        lembraForma(menu, w);
        if (!w || !w->grade() || !w->campoChave() || !w->botao(QStringLiteral("cmdPróximo")))
            QSKIP("not a register window browsing its rows with a grid");
        const RegisterWindow::Field* campo = textoLivre(w);
        if (!campo) QSKIP("no free text to change");
        w->show();
        QCoreApplication::processEvents();
        w->proximo();
        const QString lida = w->chave();
        if (!outraLida) {
            w->limpar();
            w->campoChave()->setText(lida);
        }
        w->carregaGrade();
        FlexGrid* g = w->grade();
        // Another row than the one read, when the grid lists one.
        int linha = -1;
        for (int r = g->rows() - 1; r >= 0 && linha < 0; --r)
            if (!g->textMatrix(r, 0).trimmed().isEmpty()) linha = r;
        if (linha < 0) QSKIP("no row in the grid");
        m_dialogs->clear();
        if (caminho == Consulta) {
            if (w->config().keyLookupSql.isEmpty() || !w->config().keyChain.isEmpty())
                QSKIP("no look-up of the whole key");
            const QString codigo = g->textMatrix(linha, 0);
            instalaConsultaCodigo([codigo](const QString&, const QString&, const QVariantList&) { return codigo; });
            w->campoChave()->setFocus();
            consultaCodigo(w, w->campoChave(), w->config().keyLookupTitle, w->config().keyLookupSql,
                           w->config().keyLookupParams);
            instalaConsultaCodigo({});
            QCoreApplication::processEvents();
        } else {
            emit g->rowDoubleClicked(linha);  // as the grid tells a double-click
        }
        fechaOutras(w);
        if (!w->botao(QStringLiteral("cmdAlterar"))->isEnabled()) QSKIP("the row shown names no row to change");
        const QString chave = w->chave();
        const QString texto = QStringLiteral("GRADE VEXQZ");
        const QString conta = QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ? AND %3 LIKE 'GRADE VEXQZ%'")
                                  .arg(w->config().table, w->config().keyColumn, campo->column);
        w->setValor(campo->name, texto);
        m_dialogs->clear();
        m_dialogs->answers = {MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes};
        w->alterar();
        fechaOutras(w);
        QVERIFY2(!recusa(m_dialogs->messages()), qPrintable(m_dialogs->messages().join('|')));
        const bool alterado = m_dialogs->messages().isEmpty();
        if (alterado) QVERIFY(gBancoDados().scalar(conta, {chave}).toInt() >= 1);
        QCOMPARE(w->valor(campo->name).trimmed(), texto);
        m_dialogs->clear();
        m_dialogs->answers = {MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes};
        w->excluir();
        fechaOutras(w);
        QVERIFY2(!recusa(m_dialogs->messages()), qPrintable(m_dialogs->messages().join('|')));
        if (alterado && m_dialogs->messages().isEmpty()) QCOMPARE(gBancoDados().scalar(conta, {chave}).toInt(), 0);
        QVERIFY(!gBancoDados().inTransaction());
    }

    // Every register window of the menu whose grid lists its rows: A double-clicks a row, B
    // changes a free-text field of it, A double-clicks the same row again. The grid's cells are
    // older than the row: the screen shows B's text all the same, and A's "&Alterar" keeps it.
    void gridRowTwiceAfterAnotherStation_data() {
        QTest::addColumn<QString>("menu");
        static const bool registrado = (registerAllWindows(), true);
        Q_UNUSED(registrado);
        for (const QString& c : WindowRegistry::instance().controls()) QTest::newRow(qPrintable(c)) << c;
    }
    void gridRowTwiceAfterAnotherStation() {
        QFETCH(QString, menu);
        std::unique_ptr<QWidget> janela(WindowRegistry::instance().create(menu));
        auto* w = qobject_cast<RegisterWindow*>(janela.get());
        lembraForma(menu, w);
        if (!w || !w->grade() || !w->campoChave() || !w->config().keyChain.isEmpty())
            QSKIP("not a register window with a grid and a one-field key");
        const RegisterWindow::Field* campo = textoLivre(w);
        if (!campo) QSKIP("no free text to change");
        w->show();
        QCoreApplication::processEvents();
        // A row read first: the postal codes list the codes of the key read.
        w->proximo();
        w->carregaGrade();
        FlexGrid* g = w->grade();
        int linha = -1;
        for (int r = 0; r < g->rows() && linha < 0; ++r)
            if (!g->textMatrix(r, 0).trimmed().isEmpty()) linha = r;
        if (linha < 0) QSKIP("no row in the grid");
        m_dialogs->clear();
        emit g->rowDoubleClicked(linha);
        fechaOutras(w);
        if (!w->botao(QStringLiteral("cmdAlterar"))->isEnabled()) QSKIP("the row shown names no row to change");
        const QString chave = w->chave();
        const QString deB = QStringLiteral("DE B VEXQZ");
        const QString onde = QStringLiteral("%1 = ?").arg(w->config().keyColumn);
        QVERIFY(m_db.second().execute(
                    QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3").arg(w->config().table, campo->column, onde),
                    {deB, chave}) >= 1);
        emit g->rowDoubleClicked(linha);
        fechaOutras(w);
        QCOMPARE(w->chave(), chave);
        QCOMPARE(w->valor(campo->name).trimmed(), deB);
        m_dialogs->clear();
        m_dialogs->answers = {MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes};
        w->alterar();
        fechaOutras(w);
        const QString conta = QStringLiteral("SELECT count(*) FROM %1 WHERE %2 AND RTRIM(%3) = ?")
                                  .arg(w->config().table, onde, campo->column);
        QVERIFY(gBancoDados().scalar(conta, {chave, deB}).toInt() >= 1);
        QVERIFY(!gBancoDados().inTransaction());
    }

    // Rows of the windows keeping several, and IN86 notes, touched by B after A read them:
    // nothing of B's is written over or deleted unseen, A is told.
    void anotherStationsRows_data() {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("deB");       // B's statement
        QTest::addColumn<QString>("acao");      // A's button
        QTest::addColumn<QString>("dito");      // what A is told
        QTest::addColumn<QString>("conta");     // B's row, still there (1) or gone (0)
        QTest::addColumn<int>("resta");
        const QString titular2 = QStringLiteral("SELECT count(*) FROM TITULAR WHERE CodigoEmp = '01' AND SEQUENCIATITULAR = '02' "
                                                "AND RTRIM(NomeTITULAR) = 'DE B'");
        const QString novoTitular2 = QStringLiteral(
            "INSERT INTO TITULAR (CodigoEmp, SEQUENCIATITULAR, NomeTITULAR, CGCTITULAR, CPFTITULAR, QUALASSINANTE, EMAIL, "
            "SIGNATARIO) VALUES ('01', '02', 'DE B', '00000000000000', '98765432100', '205', ' ', 'N')");
        QTest::newRow("holder 02 added by B, A changes holder 1")
            << "titular" << QStringLiteral("DELETE FROM TITULAR WHERE SEQUENCIATITULAR = '02';") + novoTitular2 << "alterar"
            << deUmaLinha(kMsgRegistroJaCadastrado, QStringLiteral("Titular (2)")) << titular2 << 1;
        QTest::newRow("holder 02 changed by B, A deletes")
            << "titular" << QStringLiteral("UPDATE TITULAR SET NomeTITULAR = 'DE B' WHERE SEQUENCIATITULAR = '02'")
            << "excluir" << deUmaLinha(kMsgRegistroAlterado, QStringLiteral("Titular (2)")) << titular2 << 1;
        QTest::newRow("holder 01 deleted by B, A deletes")
            << "titular" << QStringLiteral("DELETE FROM TITULAR WHERE SEQUENCIATITULAR = '01'") << "excluir"
            << deUmaLinha(kMsgChaveNaoEncontrada, QStringLiteral("Titular (1)"))
            << QStringLiteral("SELECT count(*) FROM TITULAR WHERE CodigoEmp = '01'") << 1;
        const QString cr = QStringLiteral("SELECT count(*) FROM PARAMMODDATAF WHERE CodigoEmp = '01' AND Modulo = 'CR' AND "
                                          "DataFechamento = '2025-06-30'");
        QTest::newRow("closing date of CR inserted by B, A includes")
            << "modulos"
            << QStringLiteral("INSERT INTO PARAMMODDATAF (CodigoEmp, Modulo, DataFechamento) VALUES ('01', 'CR', '2025-06-30')")
            << "incluir" << deUmaLinha(kMsgRegistroJaCadastrado, QStringLiteral("Contas a Receber")) << cr << 1;
        QTest::newRow("closing date of CR changed by B, A deletes")
            << "modulos" << QStringLiteral("UPDATE PARAMMODDATAF SET DataFechamento = '2025-06-30' WHERE Modulo = 'CR'")
            << "excluir" << deUmaLinha(kMsgRegistroAlterado, QStringLiteral("Contas a Receber")) << cr << 1;
        const QString nota = QStringLiteral("SELECT count(*) FROM QZFisNFPJM WHERE CODIGOEMP = '01' AND CODIGOUNIDADE = '0001    ' "
                                            "AND TIPO = 'S' AND NUMERO = '001001' AND RTRIM(OBSERVACAO) = 'DE B'");
        QTest::newRow("IN86 note changed by B, A deletes")
            << "nota" << QStringLiteral("UPDATE QZFisNFPJM SET OBSERVACAO = 'DE B' WHERE NUMERO = '001001' AND TIPO = 'S'")
            << "excluir" << kMsgRegistroAlterado << nota << 1;
        QTest::newRow("IN86 note deleted by B, A deletes")
            << "nota" << QStringLiteral("DELETE FROM QZFisNFPJM WHERE NUMERO = '001001' AND TIPO = 'S'") << "excluir"
            << kMsgChaveNaoEncontrada
            << QStringLiteral("SELECT count(*) FROM QZFisNFPJM WHERE NUMERO = '001001' AND TIPO = 'S'") << 0;
        QTest::newRow("IN86 line changed by B, A deletes")
            << "linha"
            << QStringLiteral("UPDATE QZFisNFPJI SET DESCRICAO = 'DE B' WHERE NUMERO = '001001' AND TIPO = 'S' AND LINHA = '001'")
            << "excluir" << kMsgRegistroAlterado
            << QStringLiteral("SELECT count(*) FROM QZFisNFPJI WHERE NUMERO = '001001' AND LINHA = '001' AND "
                              "RTRIM(DESCRICAO) = 'DE B'")
            << 1;
    }
    void anotherStationsRows() {
        QFETCH(QString, janela);
        QFETCH(QString, deB);
        QFETCH(QString, acao);
        QFETCH(QString, dito);
        QFETCH(QString, conta);
        QFETCH(int, resta);
        const QString casoNome = janela == QLatin1String("titular")   ? QStringLiteral("several rows (holders)")
                                 : janela == QLatin1String("modulos") ? QStringLiteral("several rows (closing dates)")
                                 : janela == QLatin1String("nota")    ? QStringLiteral("key chain (IN86 note)")
                                                                      : QStringLiteral("IN86 note line");
        const Caso* c = nullptr;
        for (const Caso& k : casos())
            if (casoNome == QLatin1String(k.nome)) c = &k;
        QVERIFY(c);
        // The closing dates: A's window opened on a company without dates, proposing them.
        if (acao == QLatin1String("incluir")) gBancoDados().execute(c->esvazia);
        if (janela == QLatin1String("titular") && deB.startsWith(QLatin1String("DELETE FROM TITULAR WHERE SEQUENCIATITULAR = '02'")))
            gBancoDados().execute(QStringLiteral("DELETE FROM TITULAR WHERE SEQUENCIATITULAR = '02'"));
        Aberta a = c->abre();
        RegisterWindow& w = *a.janela;
        if (c->le) c->le(w, false);
        QVERIFY(w.botao(QStringLiteral("cmdAlterar"))->isEnabled() || w.botao(QStringLiteral("cmdIncluir"))->isEnabled());
        auto b = m_db.openSecond();
        for (const QString& s : deB.split(QLatin1Char(';'), Qt::SkipEmptyParts)) b->execute(s);
        if (janela == QLatin1String("titular")) w.setValor(QStringLiteral("txtEMail1"), QStringLiteral("nova@vexqzdemo.com.br"));
        m_dialogs->clear();
        m_dialogs->answers = {MsgAnswer::Yes, MsgAnswer::Yes};
        QSignalSpy gravado(&w, &RegisterWindow::gravado);
        if (acao == QLatin1String("alterar")) w.alterar();
        else if (acao == QLatin1String("incluir")) w.incluir();
        else w.excluir();
        QVERIFY2(m_dialogs->messages().contains(dito), qPrintable(m_dialogs->messages().join('|')));
        QCOMPARE(gBancoDados().scalar(conta).toInt(), resta);
        QCOMPARE(gravado.count(), 0);
        QVERIFY(!gBancoDados().inTransaction());
        // A changed note is shown again as it now stands.
        if (janela == QLatin1String("nota") && resta == 1) {
            QCOMPARE(w.valor(QStringLiteral("txtObservacao")), QStringLiteral("DE B"));
            QVERIFY(w.botao(QStringLiteral("cmdExcluir"))->isEnabled());
        }
    }
    // The company's only holder row is "02" (holder 1 left blank on the add, emptied and
    // saved, or so stored): it is holder 1 on screen, and every button works on that row.
    void holdersWithOnlyRow02_data() {
        QTest::addColumn<QString>("origem");
        QTest::addColumn<QString>("acao");
        for (const char* origem : {"stored", "added without holder 1", "holder 1 emptied"})
            for (const char* acao : {"change twice", "add holder 2", "delete"})
                QTest::newRow(QByteArray(origem) + ", " + acao) << QString::fromLatin1(origem) << QString::fromLatin1(acao);
    }
    void holdersWithOnlyRow02() {
        QFETCH(QString, origem);
        QFETCH(QString, acao);
        Database& db = gBancoDados();
        const QString roberto = QStringLiteral("ROBERTO LIMA FERREIRA");
        if (origem == QLatin1String("stored"))
            db.execute(QStringLiteral("DELETE FROM TITULAR WHERE CodigoEmp = '01' AND SEQUENCIATITULAR = '01'"));
        Abridor a;
        frmTabTitular w(&a);
        if (origem == QLatin1String("added without holder 1")) {
            db.execute(QStringLiteral("DELETE FROM TITULAR WHERE CodigoEmp = '01'"));
            w.limpar();
            QVERIFY(w.botao(QStringLiteral("cmdIncluir"))->isEnabled());
            for (const auto& [c, v] : {std::pair{"txtTitular2", "ROBERTO LIMA FERREIRA"}, std::pair{"txtCPFTitular2", "98765432100"},
                                       std::pair{"txtQualAssinante2", "205"}, std::pair{"txtEMail2", "roberto@vexqzdemo.com.br"}})
                w.setValor(QString::fromUtf8(c), QString::fromUtf8(v));
            w.incluir();
        } else if (origem == QLatin1String("holder 1 emptied")) {
            w.setValor(QStringLiteral("txtTitular1"), QString());
            w.alterar();
        }
        QVERIFY2(m_dialogs->messages().isEmpty(), qPrintable(m_dialogs->messages().join('|')));
        QCOMPARE(linhas(kTitulares).size(), 1);
        QVERIFY(linhas(kTitulares).first().startsWith(QStringLiteral("02|") + roberto));
        // Shown as holder 1, holder 2 empty.
        QCOMPARE(texto(w.valor(QStringLiteral("txtTitular1"))), roberto);
        QCOMPARE(w.valor(QStringLiteral("txtTitular2")), QString());
        QVERIFY(w.botao(QStringLiteral("cmdAlterar"))->isEnabled());
        QVERIFY(w.botao(QStringLiteral("cmdExcluir"))->isEnabled());

        if (acao == QLatin1String("change twice")) {
            // Holder 1 is written as row "01", in place of the row "02" it showed.
            for (const QString& email : {QStringLiteral("um@vexqzdemo.com.br"), QStringLiteral("dois@vexqzdemo.com.br")}) {
                w.setValor(QStringLiteral("txtEMail1"), email);
                w.alterar();
                QVERIFY2(m_dialogs->messages().isEmpty(), qPrintable(m_dialogs->messages().join('|')));
                QCOMPARE(linhas(kTitulares), QStringList{QStringLiteral("01|%1|98765432100|%2").arg(roberto, email)});
                QCOMPARE(w.valor(QStringLiteral("txtEMail1")), email);
            }
        } else if (acao == QLatin1String("add holder 2")) {
            for (const auto& [c, v] : {std::pair{"txtTitular2", "ANA PAULA MENDES"}, std::pair{"txtCPFTitular2", "12345678909"},
                                       std::pair{"txtQualAssinante2", "203"}, std::pair{"txtEMail2", "ana@vexqzdemo.com.br"}})
                w.setValor(QString::fromUtf8(c), QString::fromUtf8(v));
            w.alterar();
            QVERIFY2(m_dialogs->messages().isEmpty(), qPrintable(m_dialogs->messages().join('|')));
            const QStringList r = linhas(kTitulares);
            QCOMPARE(r.size(), 2);
            QVERIFY2(r[0].startsWith(QStringLiteral("01|") + roberto) &&
                         r[1] == QStringLiteral("02|ANA PAULA MENDES|12345678909|ana@vexqzdemo.com.br"),
                     qPrintable(r.join(QLatin1Char(';'))));
        } else {
            w.excluir();
            QVERIFY2(m_dialogs->messages().isEmpty(), qPrintable(m_dialogs->messages().join('|')));
            QCOMPARE(linhas(kTitulares), QStringList());
            QVERIFY(w.botao(QStringLiteral("cmdIncluir"))->isEnabled());
        }
    }

    // The company's only closing date is the bank movements': its box shows it, the others
    // are empty to be typed, and the buttons work on each module's own row.
    void closingDatesWithOnlyRowMB_data() {
        QTest::addColumn<bool>("exclui");
        QTest::newRow("change twice") << false;
        QTest::newRow("delete") << true;
    }
    void closingDatesWithOnlyRowMB() {
        QFETCH(bool, exclui);
        gBancoDados().execute(QStringLiteral("DELETE FROM PARAMMODDATAF WHERE CodigoEmp = '01' AND Modulo <> 'MB'"));
        Abridor a;
        frmTabModDataF w(&a);
        QCOMPARE(w.valor(QStringLiteral("txtMovBanco")), QStringLiteral("31122025"));
        for (const char* c : {"txtContasRec", "txtContasPag", "txtAtivoFixo"}) QCOMPARE(w.valor(QString::fromLatin1(c)), QString());
        QVERIFY(w.botao(QStringLiteral("cmdAlterar"))->isEnabled());
        if (exclui) {
            w.excluir();
            QVERIFY2(m_dialogs->messages().isEmpty(), qPrintable(m_dialogs->messages().join('|')));
            QCOMPARE(linhas(kModulos), QStringList());
            return;
        }
        for (const QString& data : {QStringLiteral("30112025"), QStringLiteral("31102025")}) {
            for (const char* c : {"txtContasRec", "txtContasPag", "txtMovBanco", "txtAtivoFixo"})
                w.setValor(QString::fromLatin1(c), data);
            w.alterar();
            QVERIFY2(m_dialogs->messages().isEmpty(), qPrintable(m_dialogs->messages().join('|')));
            const QString gravada = QDate::fromString(data, QStringLiteral("ddMMyyyy")).toString(Qt::ISODate);
            QStringList esperadas;
            for (const char* m : {"AT", "CP", "CR", "MB"}) esperadas << QString::fromLatin1(m) + QLatin1Char('|') + gravada;
            QCOMPARE(linhas(kModulos), esperadas);
        }
    }

    // A save of several rows that meets a refusal, a row held or a row changed on one of
    // them, after the rows before it were written: none stays written, the user is told once
    // which row stopped it, the program goes on, and once the cause is gone the same save
    // goes through.
    void severalRowsStopAtTheFirstError_data() {
        QTest::addColumn<QString>("janela");  // "titular" or "modulos"
        QTest::addColumn<QString>("acao");    // "incluir", "alterar" or "excluir"
        QTest::addColumn<QString>("causa");   // a statement refused ("INSERT", ...), "held" or "changed" by B
        QTest::addColumn<QString>("linha");   // the row that stops it, as the user knows it
        for (const char* causa : {"UPDATE", "held", "changed"})
            QTest::newRow(QByteArray("closing dates, change, MB ") + causa) << "modulos" << "alterar" << causa << "Mov. Bancário";
        QTest::newRow("closing dates, add, MB INSERT") << "modulos" << "incluir" << "INSERT" << "Mov. Bancário";
        for (const char* causa : {"DELETE", "held", "changed"})
            QTest::newRow(QByteArray("closing dates, delete, MB ") + causa) << "modulos" << "excluir" << causa << "Mov. Bancário";
        for (const char* causa : {"INSERT", "held", "changed"})
            QTest::newRow(QByteArray("holders, change, 02 ") + causa) << "titular" << "alterar" << causa << "Titular (2)";
        for (const char* causa : {"DELETE", "held"})
            QTest::newRow(QByteArray("holders, delete, 02 ") + causa) << "titular" << "excluir" << causa << "Titular (2)";
    }
    void severalRowsStopAtTheFirstError() {
        QFETCH(QString, janela);
        QFETCH(QString, acao);
        QFETCH(QString, causa);
        QFETCH(QString, linha);
        Database& db = gBancoDados();
        const bool postgres = m_db.isPostgres();
        const bool titular = janela == QLatin1String("titular");
        const QString tabela = titular ? QStringLiteral("TITULAR") : QStringLiteral("PARAMMODDATAF");
        const QString coluna = titular ? QStringLiteral("SEQUENCIATITULAR") : QStringLiteral("Modulo");
        const QString valor = titular ? QStringLiteral("02") : QStringLiteral("MB");
        const QString consulta = titular ? kTitulares : kModulos;
        auto programa = std::make_unique<QWidget>();
        programa->show();
        setProgramWindow(programa.get());
        const auto volta = qScopeGuard([] { setProgramWindow(nullptr); });
        if (acao == QLatin1String("incluir")) db.execute(QStringLiteral("DELETE FROM %1 WHERE CodigoEmp = '01'").arg(tabela));
        Abridor a;
        std::unique_ptr<RegisterWindow> w;
        if (titular) w = std::make_unique<frmTabTitular>(&a);
        else w = std::make_unique<frmTabModDataF>(&a);
        // Every row changed on screen, so the rows before the one that stops it had something to write.
        const auto digitaTudo = [&] {
            if (titular) {
                w->setValor(QStringLiteral("txtEMail1"), QStringLiteral("um@vexqzdemo.com.br"));
                w->setValor(QStringLiteral("txtEMail2"), QStringLiteral("dois@vexqzdemo.com.br"));
            } else {
                for (const char* c : {"txtContasRec", "txtContasPag", "txtMovBanco", "txtAtivoFixo"})
                    w->setValor(QString::fromLatin1(c), QStringLiteral("30112025"));
            }
        };
        const auto age = [&] {
            if (acao == QLatin1String("incluir")) w->incluir();
            else if (acao == QLatin1String("alterar")) w->alterar();
            else w->excluir();
        };
        const QString sobreLinha = QStringLiteral("%1 = '%2' AND CodigoEmp = '01'").arg(coluna, valor);
        std::unique_ptr<Database> b;
        if (causa == QLatin1String("changed")) {
            m_db.second().execute(
                titular ? QStringLiteral("UPDATE TITULAR SET EMAIL = 'b@outra.com.br' WHERE ") + sobreLinha
                        : QStringLiteral("UPDATE PARAMMODDATAF SET DataFechamento = '2025-06-30' WHERE ") + sobreLinha);
        } else if (causa == QLatin1String("held")) {
            b = m_db.openSecond();
            b->begin();
            b->execute(QStringLiteral("UPDATE %1 SET %2 = %2 WHERE %3").arg(tabela, coluna, sobreLinha));
        } else {
            recusaNaBase(postgres, causa, tabela, coluna, valor);
        }
        const QStringList antes = linhas(consulta);
        digitaTudo();
        m_dialogs->clear();
        QSignalSpy gravado(w.get(), &RegisterWindow::gravado);
        age();
        if (b) b->rollback();

        QCOMPARE(linhas(consulta), antes);
        QCOMPARE(m_dialogs->messages().size(), 1);
        const QString dito = m_dialogs->messages().first();
        const QString nada = QStringLiteral("Registro: %1. Nada foi gravado.").arg(linha);
        if (causa == QLatin1String("changed")) {
            QCOMPARE(dito, deUmaLinha(kMsgRegistroAlterado, linha));
        } else if (causa == QLatin1String("held")) {
            // SQLite holds the whole database: the save stops before its first row.
            QCOMPARE(dito, kMsgRegistroBloqueado + QStringLiteral("\n\n") +
                               (postgres ? nada : QStringLiteral("Nada foi gravado.")));
        } else {
            // The error box, with the row it stopped at.
            QVERIFY2(dito.startsWith(QLatin1String("Error #")) && dito.contains(nada), qPrintable(dito));
        }
        QVERIFY(programa->isVisible());
        QCOMPARE(gravado.count(), 0);
        QVERIFY(!db.inTransaction());

        // The cause gone, the same save goes through.
        if (!b && causa != QLatin1String("changed")) aceitaNaBase(postgres, tabela);
        digitaTudo();
        m_dialogs->clear();
        age();
        QVERIFY2(m_dialogs->messages().isEmpty(), qPrintable(m_dialogs->messages().join('|')));
        QCOMPARE(gravado.count(), 1);
        const QStringList depois = linhas(consulta);
        if (acao == QLatin1String("excluir")) QCOMPARE(depois, QStringList());
        else if (titular) QCOMPARE(depois.last(), QStringLiteral("02|ROBERTO LIMA FERREIRA|98765432100|dois@vexqzdemo.com.br"));
        else QCOMPARE(depois.size(), 4);
        if (!titular && acao != QLatin1String("excluir"))
            for (const QString& r : depois) QVERIFY2(r.contains(QLatin1String("2025-11-30")), qPrintable(r));
    }
};

VEXQZ_TEST_MAIN(TstRowAsReadRegister)

}  // namespace in_tst_row_as_read_register
#include "tst_row_as_read_register.moc"
