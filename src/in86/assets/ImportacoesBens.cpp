#include "in86/assets/ImportacoesBens.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "common/Dates.h"
#include "common/Texto.h"
#include "in86/assets/ArquivosBens.h"
#include "in86/assets/ImportacaoBensHost.h"
#include "in86/assets/ParametrosImportacao.h"
#include "in86/auxiliary/ImportacoesAuxiliares.h"
#include "platform/Database.h"
#include "platform/DialogService.h"

namespace vexqz {

using namespace Qt::StringLiterals;
using namespace in86;

frmMovQZPATBIer::frmMovQZPATBIer(QWidget* parent)
    : JanelaImportacao(u"frmMovQZPATBIer"_s, u"Importação de Bens no Ano Calendário do Sistema"_s, parent) {
    novoCampo(u"txtAno"_s, u"Ano Calendário"_s, 4, u"Informe o Ano."_s);
    const int linha = layoutCampos()->rowCount();
    layoutCampos()->addWidget(new QLabel(u"Ocorrências de Processamento"_s, this), linha, 0, 1, 4);
    m_lista = new QListWidget(this);
    m_lista->setObjectName(u"lstOcorrências"_s);
    m_lista->setMinimumHeight(fontMetrics().height() * 8);
    layoutCampos()->addWidget(m_lista, linha + 1, 0, 1, 4);
    novoBotao(u"cmdIncluir"_s, u"&Importar"_s, u"Importa Bens no Ano Calendário do Sistema conforme parâmetros informados"_s);
    novoBotao(u"cmdLimpar"_s, u"&Limpar"_s);
    novoBotao(u"cmdFim"_s, u"&Fim"_s, u"Terminar a execução do programa"_s);
    // Enter leads to "&Importar", which checks the year before it runs.
    enterLeva(u"txtAno"_s, u"cmdIncluir"_s);
    connect(botao(u"cmdIncluir"_s), &QPushButton::clicked, this, [this] { importar(); });
    connect(botao(u"cmdLimpar"_s), &QPushButton::clicked, this, [this] {
        campo(u"txtAno"_s)->clear();
        m_lista->clear();
        campo(u"txtAno"_s)->setFocus();
    });
    connect(botao(u"cmdFim"_s), &QPushButton::clicked, this, [this] { close(); });
    setMinimumWidth(520);
}

bool frmMovQZPATBIer::validaAno() {
    QLineEdit* ano = campo(u"txtAno"_s);
    QString a = ano->text();
    const QString msg = ValidaAnoCalendario(a, DataServidor().date().year());
    if (!msg.isEmpty()) {
        DialogService::instance().message(this, msg, MsgIcon::Warning);
        activateWindow();
        ano->setFocus();
        return false;
    }
    ano->setText(a);
    return true;
}

void frmMovQZPATBIer::importar() {
    if (!validaAno()) return;
    const int ano = campo(u"txtAno"_s)->text().toInt();
    executa({u"cmdIncluir"_s}, [&] {
        try {
            const ResultadoImportacaoHost r = ImportaBensHost(ano);
            if (r.vazia())
                DialogService::instance().message(this, u"Não existem Bens a importar no Ano Calendário informado"_s,
                                                  MsgIcon::None);
            else listaResultado(this, m_lista, u"Bens de "_s + QString::number(ano), r);
        } catch (const DatabaseError& e) {
            MostraErro(e);
        }
    });
    campo(u"txtAno"_s)->setFocus();
}

QWidget* novoFrmMovQZPATBItx() {
    auto* j = new JanelaImportacaoTexto(u"frmMovQZPATBItx"_s, u"Importação de Bens de Arquivo Texto"_s,
                                        LayoutImportacaoBens());
    ParametroAno(j);
    return j;
}

}  // namespace vexqz
