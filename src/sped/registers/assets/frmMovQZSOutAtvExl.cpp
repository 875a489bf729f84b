#include "sped/registers/assets/frmMovQZSOutAtvExl.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "frame/document/DocumentProtocol.h"
#include "platform/MaskedEdit.h"
#include "sped/registers/assets/frmMovQZSOutAtv.h"
#include "tools/frmCalendar.h"
#include "tools/frmGridAll.h"

namespace vexqz {

frmMovQZSOutAtvExl::frmMovQZSOutAtvExl(QWidget* parent) : JanelaNfp(parent) {
    setObjectName(QStringLiteral("frmMovQZSOutAtvExl"));
    setWindowTitle(CaptionJanela(titulo()));
    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    raiz->addLayout(g);
    auto campo = [this](const QString& nome, int largura) {
        QLineEdit* e = novoCampo(nome, largura);
        e->setMinimumWidth(e->fontMetrics().averageCharWidth() * (largura + 3) + 8);
        e->setMaximumWidth(e->minimumWidth());
        return e;
    };
    auto combo = [this](const QString& nome, const QStringList& itens) {
        auto* c = new QComboBox(this);
        c->setObjectName(nome);
        c->addItems(itens);
        c->setCurrentIndex(-1);
        return c;
    };
    txtUnidade = campo(QStringLiteral("txtUnidade"), 8);
    lblDescUnidade = novaDescricao(QStringLiteral("lblDescUnidade"));
    txtInicial = new MaskedEdit(QStringLiteral("##/##/####"), this);
    txtInicial->setObjectName(QStringLiteral("txtInicial"));
    txtFinal = new MaskedEdit(QStringLiteral("##/##/####"), this);
    txtFinal->setObjectName(QStringLiteral("txtFinal"));
    for (MaskedEdit* d : {txtInicial, txtFinal}) {
        d->setMinimumWidth(d->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 14);
        d->setMaximumWidth(d->minimumWidth());
    }
    txtCodigoTerInicial = campo(QStringLiteral("txtCodigoTerInicial"), 2);
    txtCodigoTerFinal = campo(QStringLiteral("txtCodigoTerFinal"), 2);
    txtCodigoTerFinal->setText(QStringLiteral("ZZ"));
    txtIndentBemIni = combo(QStringLiteral("txtIndentBemIni"), frmMovQZSOutAtv::itensIdentificacao());
    txtIndentBemFim = combo(QStringLiteral("txtIndentBemFim"), frmMovQZSOutAtv::itensIdentificacao());
    txtIndUtilIni = combo(QStringLiteral("txtIndUtilIni"), frmMovQZSOutAtv::itensUtilizacao());
    txtIndUtilFim = combo(QStringLiteral("txtIndUtilFim"), frmMovQZSOutAtv::itensUtilizacao());

    g->addWidget(novoRotulo(QStringLiteral("lblUnidade"), QStringLiteral("Unidade")), 0, 0);
    g->addWidget(txtUnidade, 0, 1);
    g->addWidget(lblDescUnidade, 0, 2, 1, 2);
    auto* periodo = new QGroupBox(QStringLiteral("Data da Operação"), this);
    auto* pl = new QGridLayout(periodo);
    pl->addWidget(novoRotulo(QStringLiteral("lblInicial"), QStringLiteral("Inicial")), 0, 0);
    pl->addWidget(txtInicial, 0, 1);
    pl->addWidget(novoRotulo(QStringLiteral("lblFinal"), QStringLiteral("Final")), 0, 2);
    pl->addWidget(txtFinal, 0, 3);
    pl->setColumnStretch(4, 1);
    g->addWidget(periodo, 1, 0, 1, 4);
    g->addWidget(novoRotulo(QStringLiteral("lblCodigoTer"), QStringLiteral("Cod. BC")), 2, 0);
    g->addWidget(txtCodigoTerInicial, 2, 1);
    g->addWidget(txtCodigoTerFinal, 2, 2, Qt::AlignLeft);
    g->addWidget(novoRotulo(QStringLiteral("lblIndentBem"), QStringLiteral("Identificação dos Bens")), 3, 0);
    g->addWidget(txtIndentBemIni, 3, 1, 1, 2);
    g->addWidget(txtIndentBemFim, 3, 3);
    g->addWidget(novoRotulo(QStringLiteral("lblIndUtil"), QStringLiteral("Indicador da Utilização dos Bens")), 4, 0);
    g->addWidget(txtIndUtilIni, 4, 1, 1, 2);
    g->addWidget(txtIndUtilFim, 4, 3);
    g->setColumnStretch(3, 1);
    raiz->addStretch(1);
    cmdExcluir = novoBotao(QStringLiteral("cmdExcluir"), QStringLiteral("&Excluir"));
    cmdLimpar = novoBotao(QStringLiteral("cmdLimpar"), QStringLiteral("&Limpar"));
    cmdFim = novoBotao(QStringLiteral("cmdFim"), QStringLiteral("&Fim"));
    barraBotoes(raiz, {cmdExcluir, cmdLimpar, cmdFim});

    const QString emp = gSessao().gCodigoEmp;
    auto consultaBC = [this](QLineEdit* c) {
        return [this, c] {
            gSessao().gTituloConsulta = QStringLiteral("Selecione um Código da Base de Cálculo do Crédito");
            gSessao().gSQLConsulta = QStringLiteral("SELECT Codigo, Descricao AS Nome FROM QZSRFBCCred ORDER BY Codigo");
            frmGridAll::consulta(this, c, {});
        };
    };
    registra(txtUnidade, QStringLiteral("Informe o Código da unidade da empresa. F2- Consulta Unidades."),
             [this] { validaUnidade(); },
             [this, emp] {
                 gSessao().gTituloConsulta = QStringLiteral("Selecione uma Unidade");
                 gSessao().gSQLConsulta =
                     QStringLiteral("SELECT Codigo, Nome FROM UNIDADE WHERE CodigoEmp = ? ORDER BY CODIGO");
                 frmGridAll::consulta(this, txtUnidade, {emp});
             });
    registra(txtInicial, QStringLiteral("Informe a data inicial. F2 - Consulta o Calendário."), [this] { validaInicial(); },
             [this] {
                 abreCalendarioDoCampo(txtInicial, false);
                 txtInicial->setFocus();
             });
    registra(txtFinal, QStringLiteral("Informe a data final. F2 - Consulta o Calendário."), [this] { validaFinal(); },
             [this] {
                 abreCalendarioDoCampo(txtFinal, false);
                 txtFinal->setFocus();
             });
    registra(txtCodigoTerInicial,
             QStringLiteral("Informe o Código da Base de Crédito Inicial, F2 - Consulta Códigos de Base de Crédito."),
             [this] { avanca(txtCodigoTerFinal); }, consultaBC(txtCodigoTerInicial));
    registra(txtCodigoTerFinal,
             QStringLiteral("Informe o Código da Base de Crédito Final, F2 - Consulta Códigos de Base de Crédito."),
             [this] { avanca(txtIndentBemIni); }, consultaBC(txtCodigoTerFinal));
    registra(txtIndentBemIni,
             QStringLiteral("Selecione a identificação inicial dos Bens/Grupo de Bens Incorporados ao Ativo Imobilizado."),
             [this] { validaIndentBemIni(); });
    registra(txtIndentBemFim,
             QStringLiteral("Selecione a identificação final dos Bens/Grupo de Bens Incorporados ao Ativo Imobilizado."),
             [this] { validaIndentBemFim(); });
    registra(txtIndUtilIni,
             QStringLiteral("Selecione o indicador inicial da Utilização dos Bens Incorporados ao Ativo Imobilizado."),
             [this] { validaIndUtilIni(); });
    registra(txtIndUtilFim,
             QStringLiteral("Selecione o indicador final da Utilização dos Bens Incorporados ao Ativo Imobilizado."),
             [this] { validaIndUtilFim(); });
    connect(txtIndentBemIni, &QComboBox::activated, this, [this] { validaIndentBemIni(); });
    connect(txtIndentBemFim, &QComboBox::activated, this, [this] { validaIndentBemFim(); });
    connect(txtIndUtilIni, &QComboBox::activated, this, [this] { validaIndUtilIni(); });
    connect(txtIndUtilFim, &QComboBox::activated, this, [this] { validaIndUtilFim(); });
    registraBotao(cmdExcluir, QStringLiteral("Exclusão em Lote de Bens Incorporados ao Ativo Imobilizado conforme "
                                             "parâmetros informados"));
    registraBotao(cmdLimpar, QString());
    registraBotao(cmdFim, QStringLiteral("Terminar a execução do programa"));
    connect(cmdExcluir, &QPushButton::clicked, this, [this] { exclui(); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpa(); });
    connect(cmdFim, &QPushButton::clicked, this, [this] { close(); });
    for (MaskedEdit* d : {txtInicial, txtFinal})
        connect(d, &QLineEdit::editingFinished, this, [d] {
            const QString t = d->typedText();
            if (t.size() == 6) d->setTypedText(DataComSeculo(t));
        });
    resize(720, 300);
}

void frmMovQZSOutAtvExl::focoRecebido(QWidget* campo) {
    if (campo == txtUnidade && txtUnidade->text().trimmed().isEmpty()) txtUnidade->setText(PrimeiraUnidade());
}

bool frmMovQZSOutAtvExl::validaUnidade() { return validaUnidadeEm(txtUnidade, lblDescUnidade, txtInicial); }

bool frmMovQZSOutAtvExl::validaInicial() {
    if (!validaData(txtInicial, QStringLiteral("Informe a data inicial."))) return false;
    avanca(txtFinal);
    return true;
}

bool frmMovQZSOutAtvExl::validaFinal() {
    if (!validaPeriodo(txtInicial, txtFinal, QStringLiteral("Informe a data inicial."),
                       QStringLiteral("Informe a data final.")))
        return false;
    avanca(txtCodigoTerInicial);
    return true;
}

namespace {
bool numerico(const QString& t) {
    if (t.isEmpty()) return false;
    for (QChar c : t)
        if (!c.isDigit()) return false;
    return true;
}
}  // namespace

bool frmMovQZSOutAtvExl::validaIndentBemIni() {
    const QString t = txtIndentBemIni->currentText();
    if (t.trimmed().isEmpty()) {
        m_identIni = QStringLiteral("00");
    } else {
        if (!numerico(t.left(2)))
            return recusa(txtIndentBemIni, QStringLiteral("Identificador inválido, verifique e corrija"), MsgIcon::Warning);
        m_identIni = t.left(2);
    }
    avanca(txtIndentBemFim);
    return true;
}

bool frmMovQZSOutAtvExl::validaIndentBemFim() {
    const QString t = txtIndentBemFim->currentText();
    if (t.trimmed().isEmpty()) {
        m_identFim = QStringLiteral("99");
    } else {
        if (!numerico(t.left(2)))
            return recusa(txtIndentBemFim, QStringLiteral("Identificador inválido, verifique e corrija"), MsgIcon::Warning);
        m_identFim = t.left(2);
    }
    if (m_identIni > m_identFim)
        return recusa(txtIndentBemFim,
                      QStringLiteral("Identificador inicial maior que identificador final, verifique e corrija"),
                      MsgIcon::Warning);
    avanca(txtIndUtilIni);
    return true;
}

bool frmMovQZSOutAtvExl::validaIndUtilIni() {
    const QString t = txtIndUtilIni->currentText();
    if (t.trimmed().isEmpty()) {
        m_utilIni = QStringLiteral("0");
    } else {
        if (!numerico(t.left(1)))
            return recusa(txtIndUtilIni, QStringLiteral("Indicador inválido, verifique e corrija"), MsgIcon::Warning);
        m_utilIni = t.left(1);
    }
    avanca(txtIndUtilFim);
    return true;
}

bool frmMovQZSOutAtvExl::validaIndUtilFim() {
    const QString t = txtIndUtilFim->currentText();
    if (t.trimmed().isEmpty()) {
        m_utilFim = QStringLiteral("9");
    } else {
        if (!numerico(t.left(1)))
            return recusa(txtIndUtilFim, QStringLiteral("Indicador inválido, verifique e corrija"), MsgIcon::Warning);
        m_utilFim = t.left(1);
    }
    if (m_utilIni > m_utilFim)
        return recusa(txtIndUtilFim, QStringLiteral("Indicador inicial maior que indicador final, verifique e corrija"),
                      MsgIcon::Warning);
    avancaPrimeiroHabilitado({cmdExcluir});
    return true;
}

bool frmMovQZSOutAtvExl::validaTudo() {
    for (QLineEdit* c : {txtCodigoTerInicial, txtCodigoTerFinal}) c->setText(padTexto(TiraApostrofo(c->text()), 2));
    if (!emValidacao([this] { return validaUnidade(); }) || !emValidacao([this] { return validaInicial(); }) ||
        !emValidacao([this] { return validaFinal(); }))
        return false;
    if (txtCodigoTerInicial->text() > txtCodigoTerFinal->text())
        return recusa(txtCodigoTerInicial,
                      QStringLiteral("Código da Base de Crédito inicial maior que o final, verifique e corrija"),
                      MsgIcon::Warning);
    return emValidacao([this] { return validaIndentBemIni(); }) && emValidacao([this] { return validaIndentBemFim(); }) &&
           emValidacao([this] { return validaIndUtilIni(); }) && emValidacao([this] { return validaIndUtilFim(); });
}

AssetBatchFilter frmMovQZSOutAtvExl::filtro() const {
    auto ymd = [](const QString& d) { return d.size() == 8 ? d.mid(4, 4) + d.mid(2, 2) + d.left(2) : d; };
    AssetBatchFilter f;
    f.empresa = gSessao().gCodigoEmp;
    f.unidade = txtUnidade->text();
    f.dataInicial = ymd(txtInicial->typedText());
    f.dataFinal = ymd(txtFinal->typedText());
    f.bcCredInicial = txtCodigoTerInicial->text();
    f.bcCredFinal = txtCodigoTerFinal->text();
    f.indentBemInicial = m_identIni;
    f.indentBemFinal = m_identFim;
    f.indUtilInicial = m_utilIni;
    f.indUtilFinal = m_utilFim;
    return f;
}

void frmMovQZSOutAtvExl::exclui() {
    cmdLimpar->setEnabled(false);
    cmdFim->setEnabled(false);
    if (validaTudo()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        cmdExcluir->setEnabled(false);
        QVariantList p;
        const QString w = filtro().condition(p);
        try {
            // Counted, asked, then each operation with its processes in its own transaction.
            excluiEmLote(this, gBancoDados(), ativos::operacoes(), {.where = w, .params = p});
        } catch (const DatabaseError& e) {
            QApplication::restoreOverrideCursor();
            nfp::relataErroGravacao(e);
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
        QApplication::restoreOverrideCursor();
        cmdExcluir->setEnabled(true);
        txtInicial->setFocus();
    }
    cmdLimpar->setEnabled(true);
    cmdFim->setEnabled(true);
}

void frmMovQZSOutAtvExl::limpa() {
    cmdExcluir->setEnabled(true);
    txtInicial->setTypedText(QString());
    txtFinal->setTypedText(QString());
    txtCodigoTerInicial->clear();
    txtCodigoTerFinal->setText(QStringLiteral("ZZ"));
    txtInicial->setFocus();
}

}  // namespace vexqz
