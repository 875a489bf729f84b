/*
 * Maintains the companies one user may enter, recording with each grant who saved it and when. The
 * constructor describes table, key and lookup in a Config for buildGrant(), while the grid is
 * filled by this class itself because its date column needs formatting. On saving,
 * valoresGravacao() supplies the extra columns and depoisGravarNaTransacao() adds the screen
 * settings for a new grant.
 */
#include "admin/frmTabPerEmp.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

#include "tools/Consulta.h"
#include "common/Regras.h"
#include "common/Dates.h"
#include "common/Session.h"
#include "platform/Database.h"
#include "platform/FlexGrid.h"
#include "shell/UserGateway.h"

namespace vexqz {

frmTabPerEmp::frmTabPerEmp(QWidget* opener) : UserGrantWindow(opener) {
    Config c = grantConfig(QStringLiteral("frmTabPerEmp"), QStringLiteral("Permissão de Acesso a Empresas"),
                           QStringLiteral("PERMISSAOQZ"), QStringLiteral("Matricula"));
    c.keyColumn = QStringLiteral("CodigoEmp");
    c.keyWidth = 2;
    c.keyLabel = QStringLiteral("Empresa");
    c.keyControlName = QStringLiteral("txtCódigoEmpresa");
    c.keyLabelName = QStringLiteral("lblCódigoEmpresa");
    c.keyHint = QStringLiteral(
        "Informe o código da Empresa. F2 - Consulta Empresas. F3 - Consulta Empresas com permissão previamente "
        "cadastrada");
    c.blankKeyMessage = QStringLiteral("Código de Empresa inválido. Corrija e tente novamente.");
    c.keyValidator = [this](QString& k) {
        return checkCode(k, QStringLiteral("SELECT Nome FROM Empresa WHERE Codigo = ?"),
                         QStringLiteral("Empresa não cadastrada, verifique e corrija"));
    };
    c.keyLookupTitle = QStringLiteral("Selecione uma Empresa ");
    c.keyLookupSql = QStringLiteral("SELECT Codigo, Nome FROM Empresa ORDER BY Codigo");
    c.hintAlterar = QStringLiteral("Alterar um registro da tabela de Permissões");
    // The fifth column has no title; preencheGrade() keeps it at width zero and stores the date
    // there in sortable form.
    c.columns = colunasTexto({QStringLiteral("Empresa"), QStringLiteral("Descrição"), QStringLiteral("Matr. Atual."),
                      QStringLiteral("Data"), QString()});
    c.fieldsCaption = QStringLiteral("Empresas ");
    buildGrant(c);
    // The validator keeps two characters of what is typed.
    campoChave()->setMaxLength(3);
}

// Column and value pairs that go with the key: the server's date at midnight and the signed-in
// user, not the user receiving the grant.
QList<QPair<QString, QVariant>> frmTabPerEmp::valoresGravacao() {
    return {qMakePair(QStringLiteral("DataAtual"), QVariant(QDateTime(DataServidor().date(), QTime(0, 0)))),
            qMakePair(QStringLiteral("MatrAtual"), QVariant(gSessao().gMatricula))};
}

void frmTabPerEmp::depoisGravarNaTransacao(bool inclusao) {
    if (!inclusao) return;
    // The user's screen settings come with the first company: in the grant's transaction,
    // so a grant that fails leaves no settings behind.
    UserGateway::ensureScreenSettings(gBancoDados(), usuario());
}

void frmTabPerEmp::preencheGrade() {
    FlexGrid* g = grade();
    // Painting is off while rows are replaced, and every exit must turn it on again, or the grid
    // would stay frozen on screen.
    g->setUpdatesEnabled(false);
    g->clearRows();
    g->setHeadings(titulosGrade());
    // All widths start at zero; the calls to ajustaCelula() then cover columns 0 to 3 only, which
    // leaves column 4 hidden.
    for (int c = 0; c < 5; ++c) g->setColWidth(c, 0);
    for (int c = 0; c < 3; ++c) g->ajustaCelula(-1, c, 1, titulosGrade().at(c));
    g->ajustaCelula(-1, 3, 4, QStringLiteral("99/99/9999"));
    try {
        // Being a join, this shows only grants whose company still exists in EMPRESA. The cells
        // below read the result by position, so the column order matters.
        QSqlQuery q = gBancoDados().select(
            QStringLiteral("SELECT PermissaoQZ.CODIGOEMP AS Empresa, EMPRESA.NOMEABREV as Nome, PermissaoQZ.MATRATUAL "
                           "as Matricula, PermissaoQZ.DATAATUAL as DataAtual FROM PermissaoQZ, EMPRESA WHERE "
                           "PermissaoQZ.CODIGOEMP = EMPRESA.CODIGO AND PermissaoQZ.MATRICULA = ? ORDER BY "
                           "PermissaoQZ.CODIGOEMP "),
            {usuario()});
        while (q.next()) {
            // 5 March 2024 gives "05/03/2024" for display and "20240305" for column 4, whose text
            // order is also date order. A missing or invalid date gives ten blanks and "00000000",
            // which sorts before real dates.
            const QDate d = dataDoBanco(q.value(3));
            const QStringList cells{q.value(0).toString(), q.value(1).toString().trimmed(),
                                    q.value(2).toString().trimmed(),
                                    d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(10, QLatin1Char(' ')),
                                    d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QStringLiteral("00000000")};
            const int r = g->addRow(cells);
            for (int c = 0; c < 3; ++c) g->ajustaCelula(r, c, 1, cells.at(c));
            g->ajustaCelula(r, 3, 4, QStringLiteral("99/99/9999"));
        }
    } catch (const DatabaseError& e) {
        // Before the error is reported, so that the grid can repaint behind it.
        g->setUpdatesEnabled(true);
        erroFatal(e);
        return;
    }
    // A user without companies still gets one blank row, so that cell (0, 0) selected below
    // exists.
    if (g->rows() == 0) g->addRow();
    // Comes after the rows, because the spare width depends on what the other columns have taken.
    g->giveSpareWidth(1, g->viewport()->width() - 27);
    g->setCurrentCell(0, 0);
    g->setUpdatesEnabled(true);
}

void frmTabPerEmp::ordenaGrade(int col) {
    // Clicks on the date column, or beyond, leave the order unchanged.
    if (col <= 2) RegisterWindow::ordenaGrade(col);
}

void frmTabPerEmp::teclaF3() {
    // The subquery does not look at the user: it offers companies granted to anybody, not just to
    // the user shown.
    consultaCodigo(this, campoChave(), QStringLiteral("Selecione uma Empresa permissão previamente cadastrada"),
                        QStringLiteral("SELECT Codigo, Nome FROM Empresa WHERE EXISTS (SELECT * FROM PermissaoQZ "
                                       "WHERE PermissaoQZ.CodigoEmp = Empresa.Codigo )  ORDER BY Codigo"));
}

bool frmTabPerEmp::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        if (watched == campoChave()) teclaF3();
        // F3 ends here for every watched widget, though only the key field opens the lookup; other
        // keys go on to RegisterWindow.
        return true;
    }
    return RegisterWindow::eventFilter(watched, event);
}

}  // namespace vexqz
