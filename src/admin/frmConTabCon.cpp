/*
 * Lists the connections recorded in INFOCONEX for a range of users and a range of applications,
 * one grid row per connection. consultar pads and checks the ranges, tests that something matches,
 * then fills the grid and the two totals. The report and the export take their rows from the
 * filled grid and do not query again. Buttons are switched off while a run lasts, and cmdConsultar
 * must be on again before a range field can take the focus.
 */
#include "admin/frmConTabCon.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSqlQuery>

#include "common/ErrorReport.h"
#include "common/Regras.h"
#include "common/Dates.h"
#include "common/Foco.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/FlexGrid.h"
#include "platform/ReportFrame.h"
#include "shell/WindowRegistry.h"
#include "tools/LookupSupport.h"
#include "tools/frmTabExpGrid.h"

namespace vexqz {

namespace {
// The blanks at both ends let this follow "WHERE" and precede "AND" directly. The four markers are
// bound in order: initial and final user, initial and final application.
const QString kConnectionRanges = QStringLiteral(
    " INFOCONEX.CODIGOMATRICULA >= ? AND INFOCONEX.CODIGOMATRICULA <= ? AND INFOCONEX.APLICACAO >= ? AND "
    "INFOCONEX.APLICACAO <= ? ");

// Groups thousands the Brazilian way: 1234567 shows as 1.234.567.
QString total(int n) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n); }
}  // namespace

frmConTabCon::frmConTabCon(QWidget* parent) : JanelaConsulta(parent) {
    QVector<Faixa> f;
    const QString tMat = QStringLiteral("Selecione uma Matrícula conectada");
    const QString sMat = QStringLiteral(
        "SELECT DISTINCT CODIGOMATRICULA AS CODIGO, GRLAMATR.AMATR_NOME AS NOME FROM INFOCONEX,GRLAMATR WHERE "
        "INFOCONEX.CODIGOMATRICULA = GRLAMATR.AMATR_MATRICULA ORDER BY 1 ");
    const QString tApl = QStringLiteral("Selecione um Aplicativo em uso");
    const QString sApl = QStringLiteral("SELECT DISTINCT APLICACAO AS CODIGO, ' ' AS NOME FROM INFOCONEX ORDER BY 1 ");
    f << Faixa{kMatIni, QStringLiteral("Matrícula"), 15, QString(),
               QStringLiteral("Informe a Sigla do Usuário inicial. F2 - Consulta Matrículas conectadas"), true, tMat, sMat};
    // The widest range is the default: the empty initial value is padded to 15 blanks before the
    // query, and the final one is 15 Z's.
    f << Faixa{kMatFim, QString(), 15, QString(15, QLatin1Char('Z')),
               QStringLiteral("Informe a Sigla do Usuário final. F2 - Consulta Matrículas conectadas"), true, tMat, sMat};
    f << Faixa{kFunIni, QStringLiteral("Aplicativo"), 15, QString(),
               QStringLiteral("Informe o aplicativo inicial. F2 - Consulta Aplicativos em uso"), true, tApl, sApl};
    f << Faixa{kFunFim, QString(), 15, QString(15, QLatin1Char('Z')),
               QStringLiteral("Informe o aplicativo final. F2 - Consulta Aplicativos em uso"), true, tApl, sApl};
    QApplication::setOverrideCursor(Qt::WaitCursor);
    monta(QStringLiteral("frmConTabCon"), CaptionJanela(QStringLiteral("Consulta Conexões Ativas")), f, true,
          QStringLiteral("Consultando conforme parâmetros solicitados"));
    // Renames the labels monta created, so from here on they are found only under the new names.
    if (QLabel* l = findChild<QLabel*>(QStringLiteral("lblMatriculaInicial"))) l->setObjectName(QStringLiteral("lblNumReg"));
    if (QLabel* l = findChild<QLabel*>(QStringLiteral("lblFuncaoInicial"))) l->setObjectName(QStringLiteral("Label1"));
    grade()->setHeadings({QStringLiteral("Matrícula"), QString(), QStringLiteral("Aplicativo"),
                          QStringLiteral("IP de Conexão"), QStringLiteral("Data")});
    // Inside the constructor this lambda hides the function total above; consultar uses the
    // function.
    auto total = [this](const char* nome, const char* rotulo, const char* nomeRotulo) {
        auto* l = new QLabel(QString::fromUtf8(rotulo), this);
        l->setObjectName(QString::fromUtf8(nomeRotulo));
        auto* v = new QLabel(this);
        v->setObjectName(QString::fromUtf8(nome));
        v->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("9.999.999")) + 12);
        v->setFrameShape(QFrame::StyledPanel);
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        linhaTotais()->addWidget(l);
        linhaTotais()->addWidget(v);
        return v;
    };
    m_totalConexao = total("lblTotalConexao", "Nº de conexões", "Label3");
    m_totalUsuario = total("lblTotalUsuario", "Nº de usuários", "Label2");
    connect(botao(QStringLiteral("cmdGeraArq")), &QPushButton::clicked, this, [this] { geraArquivo(); });
    QApplication::restoreOverrideCursor();
    resize(980, 560);
}

void frmConTabCon::limpar() {
    DesabilitaBotoesConsulta(this, QStringLiteral("N"));
    grade()->setEnabled(false);
    grade()->hide();
    m_totalConexao->clear();
    m_totalUsuario->clear();
    // Must come before the base limpar, which puts the focus on the first field: the event filter
    // refuses it while this button is disabled.
    botao(QStringLiteral("cmdConsultar"))->setEnabled(true);
    JanelaConsulta::limpar();
}

void frmConTabCon::consultar() {
    DesabilitaBotoesLimparFim(this, QStringLiteral("N"));
    normalizaFaixas();
    // The first range that fails stops the check, so at most one warning shows. comparaFaixa has
    // by then given the buttons back, which is why this return does not.
    if (!comparaFaixa(kMatIni, kMatFim,
                      QStringLiteral("Matrícula inicial deverá ser menor ou igual a final. Verifique e corrija.")) ||
        !comparaFaixa(kFunIni, kFunFim,
                      QStringLiteral("Aplicativo inicial deverá ser menor ou igual a final. Verifique e corrija.")))
        return;
    m_totalConexao->clear();
    m_totalUsuario->clear();
    int conexoes = 0, usuarios = 0;
    DesabilitaBotoesConsulta(this, QStringLiteral("N"));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FlexGrid* g = grade();
    g->setEnabled(false);
    g->hide();
    const QVariantList faixa{valor(kMatIni), valor(kMatFim), valor(kFunIni), valor(kFunFim)};
    // Every way out after this point calls termina once, so the wait cursor set above is restored
    // exactly once.
    auto termina = [&] {
        botao(QStringLiteral("cmdConsultar"))->setEnabled(true);
        HabilitaBotoesLimparFim(this, QStringLiteral("N"));
        QApplication::restoreOverrideCursor();
    };
    try {
        if (!gBancoDados().exists(
                QStringLiteral("SELECT DISTINCT CODIGOMATRICULA AS EMPRESA FROM INFOCONEX WHERE") + kConnectionRanges,
                faixa)) {
            // Called before the message and the focus: the wait cursor goes away first, and the
            // field can accept the focus because cmdConsultar is enabled again. The grid stays
            // hidden.
            termina();
            DialogService::instance().message(this, QStringLiteral("Não existe informação para os parâmetros informados."));
            activateWindow();
            focaCampo(kMatIni);
            return;
        }
        const QStringList cab = g->headings();
        g->clearRows();
        g->setHeadings(cab);
        // Widths start again from 0 so that those of an earlier result do not remain. Column 1 has
        // no heading text and is left out of the next loop.
        for (int c = 0; c < 5; ++c) g->setColWidth(c, 0);
        for (int c : {0, 2, 3, 4}) g->ajustaCelula(-1, c, c == 4 ? 4 : 1, cab.at(c));
        // The order matters to the loop below, which recognises a new user by a change of code;
        // within a user the latest connection comes first.
        QSqlQuery q = gBancoDados().select(
            QStringLiteral("SELECT INFOCONEX.CODIGOMATRICULA AS MATRICULA, GRLAMATR.AMATR_NOME AS NOMEMATR, "
                           "INFOCONEX.APLICACAO AS APLICATIVO, INFOCONEX.CONEXAO AS CONEXAO, INFOCONEX.DATAATUAL AS "
                           "DATAATUAL FROM INFOCONEX, GRLAMATR WHERE") +
                kConnectionRanges +
                QStringLiteral("AND INFOCONEX.CODIGOMATRICULA = GRLAMATR.AMATR_MATRICULA ORDER BY 1, 5 DESC "),
            faixa);
        QString anterior;
        bool primeiro = true;
        while (q.next()) {
            const QString u = q.value(0).toString();
            QStringList cells(5);
            // Code and name go only into a user's first row. Rows for A, A and B give 3
            // connections and 2 users, with the second A row blank in columns 0 and 1. primeiro is
            // needed because an empty first code would compare equal to the still empty anterior.
            if (primeiro || u != anterior) {
                ++usuarios;
                // Right-trimmed, so the padded codes show whole in columns sized on their text.
                cells[0] = aparaDireita(u);
                cells[1] = aparaDireita(q.value(1).toString());
            }
            cells[2] = aparaDireita(q.value(2).toString());
            cells[3] = aparaDireita(q.value(3).toString());
            cells[4] = dataHoraDoBanco(q.value(4)).toString(QStringLiteral("dd/MM/yyyy HH:mm"));
            const int r = g->addRow(cells);
            for (int c = 0; c < 5; ++c)
                if (!cells.at(c).isEmpty()) g->ajustaCelula(r, c, c == 4 ? 4 : 1, cells.at(c));
            ++conexoes;
            anterior = u;
            primeiro = false;
        }
        // Reached with no rows when the connections found by the first test have no matching user
        // in GRLAMATR, which only this query joins. The print and export buttons are then not
        // enabled here, and both totals show 0.
        if (primeiro) g->addRow({QStringLiteral("Sem movimento")});
        else HabilitaBotoesConsulta(this, QStringLiteral("N"));
    } catch (const DatabaseError& e) {
        termina();
        reportFatalError(e);
        return;
    }
    g->giveSpareWidth(1, g->viewport()->width() - 27);
    // Row 0 exists in either case, as a connection or as the "Sem movimento" line. The grid has to
    // be enabled and visible before it can take the focus.
    g->setCurrentCell(0, 0);
    g->setEnabled(true);
    g->show();
    g->setFocus();
    m_totalConexao->setText(total(conexoes));
    m_totalUsuario->setText(total(usuarios));
    termina();
}

void frmConTabCon::geraArquivo() {
    // The text must stay the same as the one consultar writes for an empty result; otherwise that
    // line would be exported as data.
    if (grade()->rows() < 1 || grade()->textMatrix(0, 0) == QLatin1String("Sem movimento")) {
        DialogService::instance().message(this, kMsgDadosInsuficientes, MsgIcon::None);
        return;
    }
    frmTabExpGrid::abre(grade());
}

QString frmConTabCon::linhaRelatorio(int row) const {
    const FlexGrid* g = grade();
    QString l;
    // A blank code marks a further connection of the user above, so the report leaves code and
    // name out just as the grid does.
    if (!g->textMatrix(row, 0).trimmed().isEmpty()) {
        ReportFrame::putAt(l, 1, g->textMatrix(row, 0));
        ReportFrame::putAt(l, 17, g->textMatrix(row, 1));
    }
    ReportFrame::putAt(l, 98, g->textMatrix(row, 2));
    ReportFrame::putAt(l, 114, g->textMatrix(row, 3));
    ReportFrame::putAt(l, 130, g->textMatrix(row, 4));
    return l;
}

ReportFrame frmConTabCon::montaRelatorio() const {
    QString faixas, cab;
    // Each value has at most 15 characters, so this part takes at most 14 + 15 + 5 + 15 = 49
    // positions and stays clear of the next one at 53.
    ReportFrame::putAt(faixas, 1, QStringLiteral("MATRÍCULA DE: ") + valor(kMatIni) + QStringLiteral(" ATÉ ") + valor(kMatFim));
    ReportFrame::putAt(faixas, 53,
                       QStringLiteral("APLICATIVO DE: ") + valor(kFunIni) + QStringLiteral(" ATÉ ") + valor(kFunFim));
    // The headings use the same positions as linhaRelatorio (1, 17, 98, 114, 130); change both
    // together.
    ReportFrame::putAt(cab, 1, QStringLiteral("MATRÍCULA"));
    ReportFrame::putAt(cab, 17, QStringLiteral("NOME"));
    ReportFrame::putAt(cab, 98, QStringLiteral("APLICATIVO"));
    ReportFrame::putAt(cab, 114, QStringLiteral("IP DA CONEXÃO"));
    ReportFrame::putAt(cab, 130, QStringLiteral("DATA ATUAL."));
    ReportFrame r({PrefixoTitulo(QStringLiteral("1.1.5.4- Consulta conexões ativas")) + gSessao().gNomeEmpresa,
                   QStringLiteral("RELAÇÃO DE CONEXÕES ATIVAS POR MATRÍCULA")});
    r.setHeadingLines({QString(), faixas, QString(), cab.leftJustified(155)});
    for (int row = 0; row < grade()->rows(); ++row) {
        // Room is asked for one line at a time, so nothing keeps the rows of one user together on
        // a page.
        r.ensureRoom(1);
        r.addLine(linhaRelatorio(row));
    }
    return r;
}

void frmConTabCon::imprimir() {
    DesabilitaBotoesLimparFim(this, QStringLiteral("N"));
    DesabilitaBotoesConsulta(this, QStringLiteral("N"));
    ReportFrame r = montaRelatorio();
    imprimeRelatorio(this, r);
    // The buttons come back before the focus is set, since a range field turns the focus away
    // while cmdConsultar is disabled.
    HabilitaBotoesConsulta(this, QStringLiteral("N"));
    HabilitaBotoesLimparFim(this, QStringLiteral("N"));
    focaCampo(kMatIni);
}

}  // namespace vexqz
