#include "sped/registers/cprb/frmMovQZSCPDetP.h"

#include <QComboBox>
#include <QVBoxLayout>

#include "common/Session.h"

namespace vexqz {

namespace {
const QStringList kProcessOrigins{QStringLiteral("1 - Justiça Federal"),
                           QStringLiteral("3 - Secretaria da Receita Federal do Brasil"), QStringLiteral("9 - Outros")};
}

frmMovQZSCPDetP::frmMovQZSCPDetP(const cprb::ContribuicaoAberta& contribuicao, QWidget* parent)
    : RegisterWindow(parent) {
    build({
        .windowName = QStringLiteral("frmMovQZSCPDetP"),
        .title = QStringLiteral("Informação Complementar - Processo Referenciado"),
        .table = QStringLiteral("QZSFisDetCPrevP"),
        .scopeColumns = cprb::colunasContribuicao(),
        .scopeValues = contribuicao.chave.params(),
        .keyColumn = QStringLiteral("NUMEROPROC"),
        .keyWidth = 15,
        .keyPad = Pad::Blank,
        .keyLabel = QStringLiteral("Número do processo"),
        .keyControlName = QStringLiteral("txtNumeroProc"),
        .keyLabelName = QStringLiteral("lblNumeroProc"),
        .keyHint = QStringLiteral("Informe a identificação do processo ou ato concessório."),
        .blankKeyMessage = QStringLiteral("Informe a identificação do processo ou ato concessório."),
        .fields = {{.name = QStringLiteral("txtOrigemP"), .label = QStringLiteral("Origem do Processo"),
                    .column = QStringLiteral("ORIGEMP"), .kind = Kind::Combo, .items = kProcessOrigins,
                    .hint = QStringLiteral("Selecione a Origem do Processo."),
                    .validator = [](QString& v) {
                        if (v.trimmed().isEmpty()) return QStringLiteral("Origem do Processo deverá ser informado");
                        if (!kProcessOrigins.contains(v)) return QStringLiteral("Origem do Processo inválido, verifique e corrija");
                        return QString();
                    },
                    .validateOnClick = true, .next = QStringLiteral("@botao")}},
        .hintIncluir = QStringLiteral("Incluir informações do processo ou ato concessório no cadastro"),
        .hintAlterar = QStringLiteral("Alterar os dados do processo ou ato concessório"),
        .hintExcluir = QStringLiteral("Excluir Informação do processo ou ato concessório no cadastro"),
        .buttonOrder = {.deleteBeforeChange = true},
        .previousCaption = QStringLiteral("&Anterior"),
    });
    // A list to choose from, never typed into.
    if (auto* origem = qobject_cast<QComboBox*>(controle(QStringLiteral("txtOrigemP")))) origem->setEditable(false);
    static_cast<QVBoxLayout*>(layout())->insertLayout(0, cprb::cabecalhoContribuicao(this, contribuicao));
    // The process window's buttons: browsing first in the row, last in the tab order.
    const QStringList fila{QStringLiteral("cmdAnterior"), QStringLiteral("cmdPróximo"), QStringLiteral("cmdIncluir"),
                           QStringLiteral("cmdExcluir"),  QStringLiteral("cmdAlterar"), QStringLiteral("cmdLimpar"),
                           QStringLiteral("cmdFim")};
    for (int i = 0; i < fila.size(); ++i) {
        layoutBotoes()->removeWidget(botao(fila.at(i)));
        layoutBotoes()->insertWidget(i, botao(fila.at(i)));
    }
    QWidget* anterior = controle(QStringLiteral("txtOrigemP"));
    for (const QString& nome : fila.mid(2) + fila.mid(0, 2)) {
        setTabOrder(anterior, botao(nome));
        anterior = botao(nome);
    }
    resize(780, 360);
}

void frmMovQZSCPDetP::preencheDaGrade(const QStringList& c) {
    campoChave()->setText(c.value(0));
    setValor(QStringLiteral("txtOrigemP"), c.value(1));
}

void frmMovQZSCPDetP::carregaRegistro(const QSqlRecord& r) {
    const QString antes = valor(QStringLiteral("txtOrigemP"));
    RegisterWindow::carregaRegistro(r);
    // A blank stored origin leaves the list as it was; another shows its item, or itself where no
    // item carries it, for the write to tell: the list once kept the origin of the row shown before,
    // and the write stored it.
    const QString o = r.value(QStringLiteral("ORIGEMP")).toString().trimmed();
    setValor(QStringLiteral("txtOrigemP"), o.isEmpty() ? antes : o);
}

QList<QPair<QString, QVariant>> frmMovQZSCPDetP::valoresGravacao() {
    // The origin is stored as its code.
    return {qMakePair(QStringLiteral("ORIGEMP"), QVariant(codigoLista(QStringLiteral("txtOrigemP"))))};
}

void frmMovQZSCPDetP::excluir() {
    RegisterWindow::excluir();
    // A row another station changed stays on show as it now stands.
    if (!recarregado()) limpar();
}

}  // namespace vexqz
