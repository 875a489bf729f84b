// What the user typed in a register window while one of its sub-windows was open, over a row
// this station's own work from the sub-window and another station may have written meanwhile.
// Every register whose buttons or grids open a sub-window (the import chooser, the file
// generator, the document masters' PIS, Cofins and process windows, ...), found as the user
// meets them on a row the window changes as it stands, its first field typed over (free text
// or an amount, stored as typed, values its checks take), and the goods and service note
// masters, a field of theirs typed over. While the sub-window is open this station writes
// nothing, writes another row of the same table, makes a temporary copy of the row (a scratch
// table), replaces the row (deleted and inserted again by its key, as an import does) or
// removes it, or, where the window has "E&xcluir Lote", the batch removal deletes the row on
// screen as the user asks it to; another station saves the row first, or does not. Only this
// station's own replacement or removal of that very row puts the row as it now stands on screen,
// and the user is told which; otherwise the typing is there, no word yet, and "&Alterar" tells
// another station's change and keeps that station's row, or, with nobody else writing, writes
// the typing without a word, and a second "&Alterar" too. Every row puts the rows it wrote back
// (a batch removal only its row, not the lines it deleted with it).
// VEXQZ_BOTH_BACKENDS
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include "common/ErrorReport.h"
#include "common/Session.h"
#include "frame/FormWindow.h"
#include "frame/RegisterWindow.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/FlexGrid.h"
#include "platform/MaskedEdit.h"
#include "shell/MenuTree.h"
#include "shell/WindowRegistry.h"
#include "support/TestDb.h"
#include "support/TestMain.h"
#include "support/WindowWalk.h"

namespace vexqz {
void registerAllWindows();
}

namespace in_tst_subwindow_typing {
using namespace vexqz;
using namespace vexqz::test;

namespace {

// What is typed, what another station, this station's own run and its write of another row
// store, by the kind of the field typed over: as typed and as stored.
struct Valor {
    QString tela;
    QVariant banco;
};
enum Papel { Digitado, DeB, DaImportacao, Outra, SegundaVez };
Valor valor(const Field& f, Papel papel) {
    static const char* textos[] = {"DIGITADO", "DE B", "IMPORTOU", "OUTRA", "DE NOVO"};
    static const double quantias[] = {1234.56, 2345.67, 3456.78, 4567.89, 5678.91};
    if (f.kind == FieldKind::Amount)
        return {QLocale(QLocale::Portuguese, QLocale::Brazil).toString(quantias[papel], 'f', 2), quantias[papel]};
    return {QString::fromLatin1(textos[papel]), QString::fromLatin1(textos[papel])};
}

// Whether a value shown or stored is the value meant.
bool mesmo(const Field& f, const QVariant& visto, const QVariant& esperado) {
    if (f.kind == FieldKind::Amount) return qAbs(visto.toDouble() - esperado.toDouble()) < 0.005;
    return visto.toString().trimmed() == esperado.toString().trimmed();
}
bool mostra(const Field& f, const QLineEdit* caixa, Papel papel) {
    return mesmo(f, fields::stored(f, caixa->text()), valor(f, papel).banco);
}

// The first field of the window a user types over with values its checks take (free text,
// or an amount), stored in a column of the row as typed, no look-up.
const Field* campoDigitado(const RegisterWindow& w) {
    for (const Field& f : w.config().fields) {
        if ((f.kind != FieldKind::Text && f.kind != FieldKind::Amount) || f.column.isEmpty() || f.keyPart ||
            f.readOnly || !f.descriptionSql.isEmpty() || !f.lookupSql.isEmpty() || f.digitsOnly || f.number ||
            f.storedAs || (f.kind == FieldKind::Text && f.width < 8))
            continue;
        bool aceitos = true;
        for (const Papel p : {Digitado, DeB, DaImportacao, SegundaVez}) {
            QString v = valor(f, p).tela;
            aceitos = aceitos && (!f.validator || f.validator(v).isEmpty());
        }
        auto* e = qobject_cast<QLineEdit*>(w.controle(f.name));
        if (aceitos && e && reachable(e) && !e->isReadOnly()) return &f;
    }
    return nullptr;
}

// The note masters, whose fields are their own: the field typed over, by the window's menu (on
// goods notes no amount: the lines window compares the note's amounts with its lines on closing).
struct CampoNota {
    const char* menu;
    const char* controle;
    const char* coluna;
    FieldKind tipo;
};
const CampoNota kCamposNota[] = {{"mnuMovQZSNfs", "txtValorISS", "VALORISS", FieldKind::Amount},
                                 {"mnuMovQZSNfp", "txtChaveNFSE", "CODNFSE", FieldKind::Text}};

// A window as the test types over it: the field, its box and "&Alterar".
struct Tela {
    Field campo;
    QLineEdit* caixa = nullptr;
    QAbstractButton* alterar = nullptr;
    bool valida() const { return caixa && alterar; }
};
Tela tela(QWidget* w) {
    Tela t;
    if (!w) return t;
    t.alterar = w->findChild<QAbstractButton*>(QStringLiteral("cmdAlterar"));
    if (auto* r = qobject_cast<RegisterWindow*>(w)) {
        if (const Field* f = campoDigitado(*r)) {
            t.campo = *f;
            t.caixa = qobject_cast<QLineEdit*>(r->controle(f->name));
        }
        return t;
    }
    const QString menu = WindowHost::menuControl(w);
    for (const CampoNota& n : kCamposNota)
        if (menu == QLatin1String(n.menu)) {
            t.campo = Field{.name = QString::fromLatin1(n.controle), .column = QString::fromLatin1(n.coluna),
                            .kind = n.tipo};
            t.caixa = w->findChild<QLineEdit*>(t.campo.name);
        }
    return t;
}

// The row the window read, as it finds it again (null: none).
RowAsRead::Where ondeLida(QWidget* w) {
    if (auto* r = qobject_cast<RegisterWindow*>(w)) return r->ondeLida();
    if (auto* f = qobject_cast<FormWindow*>(w)) return f->ondeLida();
    return {};
}

QList<QPointer<QWidget>> novas(Desk& desk, const QList<QPointer<QWidget>>& antes) {
    QList<QPointer<QWidget>> out;
    for (const QPointer<QWidget>& w : desk.openWindows())
        if (w && !antes.contains(w)) out << w;
    return out;
}

// What opens a sub-window of w: its buttons ("cmd...") and its grids ("grade:<name>", a double
// click on the first row), each tried once.
QStringList abridores(Desk& desk, QPointer<QWidget> w) {
    QStringList out;
    auto tenta = [&](const QString& nome, const std::function<void()>& aciona) {
        const QList<QPointer<QWidget>> antes = desk.openWindows();
        aciona();
        settle();
        if (w && !w->isEnabled() && !novas(desk, antes).isEmpty()) out << nome;
        desk.closeNew(antes, nullptr);
        desk.dialogs().clear();
    };
    QStringList botoes;
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
        if (reachable(b) && !writesOrNoWindow(b->objectName()) && !botoes.contains(b->objectName())) botoes << b->objectName();
    for (const QString& nome : std::as_const(botoes)) {
        if (!w) break;
        tenta(nome, [&] {
            if (auto* b = w->findChild<QAbstractButton*>(nome); b && reachable(b)) b->click();
        });
    }
    QStringList grades;
    for (FlexGrid* g : w->findChildren<FlexGrid*>())
        if (reachable(g) && g->rowCount() > 0 && !g->objectName().isEmpty()) grades << g->objectName();
    for (const QString& nome : std::as_const(grades)) {
        if (!w) break;
        tenta(QStringLiteral("grade:") + nome, [&] {
            auto* g = w->findChild<FlexGrid*>(nome);
            const QPoint p = g ? firstCell(g) : QPoint(-1, -1);
            if (p.x() >= 0) doubleClick(g->viewport(), p);
        });
    }
    return out;
}

// Whether the row read is changed as it stands without a word (a demo row a check of the
// window refuses cannot show what a sub-window did to the typing).
bool alteraSemDizer(Desk& desk, QWidget& w) {
    desk.dialogs().clear();
    if (!readKeyOfRow(w)) return false;
    desk.dialogs().clear();
    w.findChild<QAbstractButton*>(QStringLiteral("cmdAlterar"))->click();
    settle();
    const bool calado = desk.dialogs().messages().isEmpty();
    desk.dialogs().clear();
    return calado;
}

// Opens the sub-window as the user does.
void abre(QWidget& w, const QString& abridor) {
    if (abridor.startsWith(QLatin1String("grade:"))) {
        auto* g = w.findChild<FlexGrid*>(abridor.mid(6));
        QVERIFY(g && reachable(g));
        g->setFocus(Qt::MouseFocusReason);
        doubleClick(g->viewport(), firstCell(g));
        return;
    }
    auto* botao = w.findChild<QAbstractButton*>(abridor);
    QVERIFY(botao && reachable(botao));
    botao->setFocus(Qt::MouseFocusReason);
    botao->click();
}

// Writes value into column of the row under onde, through db.
void reescreve(Database& db, const RowAsRead::Where& onde, const QString& coluna, const QVariant& valor) {
    const int n = db.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3").arg(onde.table, coluna, onde.condition),
                             QVariantList{valor} + onde.params);
    QCOMPARE(n, 1);
}

// Another stored row of the table than the one under onde (none: null).
RowAsRead::Where outraLinha(Database& db, const RowAsRead::Where& onde) {
    const QStringList colunas = onde.columns();
    QSqlQuery q = db.select(QStringLiteral("SELECT %1 FROM %2").arg(colunas.join(QStringLiteral(", ")), onde.table));
    while (q.next()) {
        RowAsRead::Where outra{onde.table, onde.condition, {}};
        bool mesma = true;
        for (int i = 0; i < colunas.size(); ++i) {
            outra.params << q.value(i);
            mesma = mesma && q.value(i).toString().trimmed() == onde.params.at(i).toString().trimmed();
        }
        if (!mesma) return outra;
    }
    return {};
}

// The row under onde deleted, and linha inserted in its place, in one transaction: what an
// import over the row does.
void substitui(Database& db, const RowAsRead::Where& onde, const QSqlRecord& linha) {
    QStringList nomes, marcas;
    QVariantList valores;
    for (int i = 0; i < linha.count(); ++i) {
        nomes << linha.fieldName(i);
        marcas << QStringLiteral("?");
        valores << linha.value(i);
    }
    db.transaction([&] {
        db.execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(onde.table, onde.condition), onde.params);
        db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(onde.table, nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                   valores);
    });
}

// Whether two reads of a row hold the same values, column by column.
bool mesmosValores(const QSqlRecord& a, const QSqlRecord& b) {
    if (a.count() != b.count()) return false;
    for (int i = 0; i < a.count(); ++i)
        if (a.fieldName(i) != b.fieldName(i) || a.isNull(i) != b.isNull(i) || a.value(i) != b.value(i)) return false;
    return true;
}

QVariant guardado(const RowAsRead::Where& onde, const QString& coluna) {
    return gBancoDados().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(coluna, onde.table, onde.condition),
                                onde.params);
}

// "E&xcluir Lote" asked, in the window lote, for the row under onde: its unit and number, any
// date up to today, and confirmed.
void excluiEmLote(Desk& desk, QWidget* lote, const RowAsRead::Where& onde) {
    const std::optional<QSqlRecord> linha = onde.read(gBancoDados());
    QVERIFY(linha);
    auto caixa = [lote](const char* nome) { return lote->findChild<QLineEdit*>(QString::fromLatin1(nome)); };
    for (const char* nome : {"txtUnidade", "txtCodigoInicial", "txtCodigoFinal", "txtInicial", "txtFinal"})
        QVERIFY2(caixa(nome), nome);
    caixa("txtUnidade")->setText(linha->value(QStringLiteral("CODIGOUNIDADE")).toString());
    const QString numero = linha->value(QStringLiteral("NUMERO")).toString();
    caixa("txtCodigoInicial")->setText(numero);
    caixa("txtCodigoFinal")->setText(numero);
    qobject_cast<MaskedEdit*>(caixa("txtInicial"))->setTypedText(QStringLiteral("01011990"));
    qobject_cast<MaskedEdit*>(caixa("txtFinal"))->setTypedText(QDate::currentDate().toString(QStringLiteral("ddMMyyyy")));
    // A cancelled document is chosen among the cancelled ones.
    if (linha->contains(QStringLiteral("STATUS"))) {
        auto* cancelados = lote->findChild<QCheckBox*>(QStringLiteral("chkCancelado"));
        QVERIFY(cancelados);
        cancelados->setChecked(gBancoDados()
                                   .scalar(QStringLiteral("SELECT CANCELADO FROM QZSRFSitDoc WHERE CODIGO = ?"),
                                           {linha->value(QStringLiteral("STATUS"))})
                                   .toString() == QLatin1String("S"));
    }
    auto* excluir = lote->findChild<QAbstractButton*>(QStringLiteral("cmdExcluir"));
    QVERIFY(excluir && reachable(excluir));
    desk.dialogs().answers = {MsgAnswer::Yes};
    excluir->click();
    settle();
    desk.dialogs().answers.clear();
    QVERIFY2(!onde.read(gBancoDados()), qPrintable(desk.dialogs().messages().join(u'|')));
}

// What this station's work from the sub-window writes while it is open.
void escreveDaqui(const QString& acao, const RowAsRead::Where& onde, const RowAsRead::Where& outra, const Field& campo) {
    Database& db = gBancoDados();
    if (acao == QLatin1String("outras")) {
        reescreve(db, outra, campo.column, valor(campo, Outra).banco);
    } else if (acao == QLatin1String("temporaria")) {
        db.execute(QStringLiteral("CREATE TEMP TABLE vexqz_copia AS SELECT * FROM %1 WHERE 1 = 0").arg(onde.table));
        db.execute(QStringLiteral("INSERT INTO vexqz_copia SELECT * FROM %1 WHERE %2").arg(onde.table, onde.condition),
                   onde.params);
        db.execute(QStringLiteral("DROP TABLE vexqz_copia"));
    } else if (acao == QLatin1String("substitui")) {
        std::optional<QSqlRecord> linha = onde.read(db);
        QVERIFY(linha);
        linha->setValue(linha->indexOf(campo.column), valor(campo, DaImportacao).banco);
        substitui(db, onde, *linha);
    } else if (acao == QLatin1String("remove")) {
        QCOMPARE(db.execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(onde.table, onde.condition), onde.params), 1);
    }
}

}  // namespace

class TstSubwindowTyping : public QObject {
    Q_OBJECT
    test::TestDb m_db;
    QTemporaryDir m_pasta;
    Desk m_desk;
    // The other station: one connection for every row, idle between them (opening one cost more
    // than the write it makes).
    std::unique_ptr<Database> m_outra;
    Database& outraEstacao() {
        if (!m_outra) m_outra = m_db.openSecond();
        return *m_outra;
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void typingAcrossSubwindow_data();
    void typingAcrossSubwindow();
};

void TstSubwindowTyping::initTestCase() {
    registerAllWindows();
    VEXQZ_OPEN_TEST_DB(m_db, true);
    QVERIFY(QDir::setCurrent(m_pasta.path()));
    // Keys, focus and rows: nothing here looks at what is drawn.
    const QString falha = m_desk.start(QSize(1366, 768), Desk::Drawing::Off);
    QVERIFY2(falha.isEmpty(), qPrintable(falha));
}

void TstSubwindowTyping::cleanupTestCase() {
    m_outra.reset();
    m_desk.stop();
}

void TstSubwindowTyping::typingAcrossSubwindow_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("abridor");   // the button, or "grade:<name>", that opens the sub-window
    QTest::addColumn<QString>("acao");      // what this station writes from it
    QTest::addColumn<bool>("outraGrava");   // another station saves the row meanwhile
    QStringList achados, emLote;
    for (const MenuEntry& e : menuTree()) {
        if (e.group || !WindowRegistry::instance().has(e.control)) continue;
        const QList<QPointer<QWidget>> antes = m_desk.openWindows();
        QPointer<QWidget> aberta = m_desk.openWithRow(e.control);
        QStringList lista;
        // The row read is known once its key was read (a note master shows a row without it).
        // A master with "E&xcluir Lote" leaves it off after a change: its key is read again.
        const Tela t = tela(aberta);
        const bool lote = aberta && aberta->findChild<QAbstractButton*>(QStringLiteral("cmdExcluirLote"));
        if (aberta && t.valida() && alteraSemDizer(m_desk, *aberta) &&
            (t.alterar->isEnabled() || !lote || readKeyOfRow(*aberta))) {
            const RowAsRead::Where onde = ondeLida(aberta);
            if (!onde.isNull() && !onde.columns().isEmpty() && !outraLinha(gBancoDados(), onde).isNull())
                lista = abridores(m_desk, aberta);
        }
        m_desk.closeNew(antes, nullptr);
        m_desk.dialogs().clear();
        if (!lista.isEmpty()) achados << e.control;
        if (lista.contains(QLatin1String("cmdExcluirLote"))) emLote << e.control;
        // Every case over the register's first sub-window; over the others, the typing kept
        // after this station wrote another row while another station saved the row, and the row
        // replaced from here.
        for (const QString& abridor : std::as_const(lista))
            for (const char* acao : {"nada", "outras", "temporaria", "substitui", "remove"})
                for (const bool outra : {false, true}) {
                    const bool todos = abridor == lista.constFirst();
                    if (!todos && !(outra && qstrcmp(acao, "outras") == 0) && !(!outra && qstrcmp(acao, "substitui") == 0))
                        continue;
                    QTest::addRow("%s %s %s%s", qPrintable(e.control), qPrintable(abridor), acao, outra ? " + B" : "")
                        << e.control << abridor << QString::fromLatin1(acao) << outra;
                }
    }
    // The batch removal of the row on screen, last: what it deletes with the row (the
    // document's lines) is not put back, only the row.
    for (const QString& menu : std::as_const(emLote))
        for (const bool outra : {false, true})
            QTest::addRow("%s cmdExcluirLote lote%s", qPrintable(menu), outra ? " + B" : "")
                << menu << QStringLiteral("cmdExcluirLote") << QStringLiteral("lote") << outra;
    // Among them, as the user meets them: the IN86 participants, titles and accounting entries
    // with their import chooser, the energy, transport and communication masters, and the goods
    // and service note masters.
    for (const char* menu : {"mnuTabQZEmp", "mnuMovQZTituCP", "mnuMovQZCTBLanc", "mnuMovQZSNfEn",
                             "mnuMovQZSNfCm", "mnuMovQZSNfs", "mnuMovQZSNfp"})
        QVERIFY2(achados.contains(QLatin1String(menu)), menu);
    for (const char* menu : {"mnuMovQZSNfEn", "mnuMovQZSNfCm", "mnuMovQZSNfs", "mnuMovQZSNfp"})
        QVERIFY2(emLote.contains(QLatin1String(menu)), menu);
}

void TstSubwindowTyping::typingAcrossSubwindow() {
    QFETCH(QString, menu);
    QFETCH(QString, abridor);
    QFETCH(QString, acao);
    QFETCH(bool, outraGrava);
    const QList<QPointer<QWidget>> inicio = m_desk.openWindows();
    QPointer<QWidget> w = m_desk.openWithRow(menu);
    QVERIFY(w);
    m_desk.activate(w);
    const Tela t = tela(w);
    QVERIFY(t.valida());
    QAbstractButton* alterar = t.alterar;
    QVERIFY(readKeyOfRow(*w));
    m_desk.dialogs().clear();
    // The row and another of its table as they were: put back whatever the row did to them, so
    // that the next row finds what this one found.
    const RowAsRead::Where onde = ondeLida(w);
    QVERIFY(!onde.isNull());
    const RowAsRead::Where outra = outraLinha(gBancoDados(), onde);
    QVERIFY2(!outra.isNull(), "no other row in the table");
    std::vector<std::pair<RowAsRead::Where, QSqlRecord>> comoEram;
    for (const RowAsRead::Where& l : {onde, outra}) {
        const std::optional<QSqlRecord> r = l.read(gBancoDados());
        QVERIFY(r);
        comoEram.emplace_back(l, *r);
    }
    const auto devolve = qScopeGuard([&] {
        m_desk.closeNew(inicio, nullptr);
        m_desk.dialogs().clear();
        // In one transaction, and only a row no longer as it was: on a server each statement is
        // a round trip, and these were a sixth of the test's.
        Database& db = gBancoDados();
        db.transaction([&] {
            for (const auto& [l, r] : comoEram)
                if (const std::optional<QSqlRecord> agora = l.read(db); !agora || !mesmosValores(*agora, r))
                    substitui(db, l, r);
        });
    });

    const Field* campo = &t.campo;
    const QString coluna = campo->column;
    QLineEdit* caixa = t.caixa;
    caixa->setFocus(Qt::MouseFocusReason);
    caixa->setText(valor(*campo, Digitado).tela);
    const QString digitado = caixa->text();
    settle();

    const QList<QPointer<QWidget>> antes = m_desk.openWindows();
    abre(*w, abridor);
    settle();
    const QList<QPointer<QWidget>> sub = novas(m_desk, antes);
    QVERIFY2(!sub.isEmpty(), "no sub-window opened");
    QVERIFY(!w->isEnabled());
    if (outraGrava) reescreve(outraEstacao(), onde, coluna, valor(*campo, DeB).banco);
    if (acao == QLatin1String("lote")) excluiEmLote(m_desk, sub.constFirst(), onde);
    else escreveDaqui(acao, onde, outra, *campo);
    m_desk.dialogs().clear();
    auto* fim = sub.constFirst()->findChild<QAbstractButton*>(QStringLiteral("cmdFim"));
    if (fim && reachable(fim)) fim->click();
    else m_desk.close(sub.constFirst());
    // What the sub-window says as it closes is its own (the goods-note lines window compares the
    // note's amounts with its lines); the window it returns to tells its row once enabled again.
    m_desk.dialogs().clear();
    QTRY_VERIFY(novas(m_desk, antes).isEmpty());
    settle();
    QVERIFY(w->isEnabled());

    if (acao == QLatin1String("substitui")) {
        // Replaced from this window: shown as it now stands, and told.
        QVERIFY2(mostra(*campo, caixa, DaImportacao), qPrintable(caixa->text()));
        QCOMPARE(m_desk.dialogs().messages().join(u'|'), kMsgRegistroRegravado);
    } else if (acao == QLatin1String("remove") || acao == QLatin1String("lote")) {
        QCOMPARE(m_desk.dialogs().messages().join(u'|'), kMsgRegistroRemovido);
        QVERIFY(!alterar->isEnabled());
    } else {
        // The typing stays, and nothing is said before the user saves.
        QCOMPARE(caixa->text(), digitado);
        QCOMPARE(m_desk.dialogs().messages().join(u'|'), QString());
        QVERIFY(alterar->isEnabled());
        alterar->click();
        settle();
        if (outraGrava) {
            QCOMPARE(m_desk.dialogs().messages().join(u'|'), kMsgRegistroAlterado);
            QVERIFY(mesmo(*campo, guardado(onde, coluna), valor(*campo, DeB).banco));
            // The other station's row is on screen now, and read: a change goes through.
            QVERIFY2(mostra(*campo, caixa, DeB), qPrintable(caixa->text()));
            // Ready to be corrected: the focus on a field of the window, never on a button that
            // Enter would press.
            const QWidget* foco = QApplication::focusWidget();
            QVERIFY2(foco && w->isAncestorOf(foco) && !qobject_cast<const QAbstractButton*>(foco),
                     qPrintable(foco ? foco->objectName() : QStringLiteral("(none)")));
        } else {
            QCOMPARE(m_desk.dialogs().messages().join(u'|'), QString());
            QVERIFY(mesmo(*campo, guardado(onde, coluna), valor(*campo, Digitado).banco));
            // Changed twice by the one user: never taken for another station's change.
            // (Where the window keeps the row on show after a change.)
            if (alterar->isEnabled()) {
                caixa->setText(valor(*campo, SegundaVez).tela);
                alterar->click();
                settle();
                QCOMPARE(m_desk.dialogs().messages().join(u'|'), QString());
                QVERIFY(mesmo(*campo, guardado(onde, coluna), valor(*campo, SegundaVez).banco));
            }
        }
    }
    // Another row of the table written from the sub-window stays as written.
    if (acao == QLatin1String("outras")) QVERIFY(mesmo(*campo, guardado(outra, coluna), valor(*campo, Outra).banco));
}

VEXQZ_TEST_MAIN(TstSubwindowTyping)

}  // namespace in_tst_subwindow_typing
#include "tst_subwindow_typing.moc"
