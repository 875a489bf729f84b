#include "in86/frame/UnitRegisterWindow.h"

#include <QLabel>
#include <QPushButton>

#include "common/Consultas.h"
#include "common/Session.h"
#include "in86/assets/ParametrosImportacao.h"
#include "in86/auxiliary/RegistroAuxiliar.h"

namespace vexqz {

using namespace Qt::StringLiterals;
using namespace in86;

void UnitRegisterWindow::vaiParaChave() {
    desabilitaManutencao();
    FocaUnidade(controle(u"txtUnidade"_s));
}

RegisterWindow::KeyField UnitRegisterWindow::eloUnidade() {
    return unitKeyLink([this](const QString& nome) { descreve(u"lblDescUnidade"_s, nome); });
}

void UnitRegisterWindow::rotulo(const QString& nome, int linha) {
    auto* d = new QLabel(this);
    d->setObjectName(nome);
    // Room of its own from the start: a description read later is cut at the row's end
    // rather than widen the window.
    d->setMinimumWidth(fontMetrics().averageCharWidth() * 30);
    d->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Right after the row's field when it stands alone there: in a far column the wide rows
    // below squeeze it to a sliver at the window's edge.
    if (!placeBesideRow(layoutCampos(), linha, d)) layoutCampos()->addWidget(d, linha, 2, 1, -1);
}

void UnitRegisterWindow::descreve(const QString& label, const QString& texto) {
    if (auto* d = qobject_cast<QLabel*>(controle(label))) d->setText(texto.trimmed());
    else if (auto* d2 = findChild<QLabel*>(label)) d2->setText(texto.trimmed());
}

void UnitRegisterWindow::descreveItem(const QString& label, const QString& codigo) {
    descreve(label, DescricaoItemIN86(gSessao().gCodigoEmp, codigo));
}

void UnitRegisterWindow::botoesArquivo(std::function<QWidget*()> gerador) {
    QPushButton* ger = novoBotao(u"cmdExportação"_s, u"&Gera Arquivo"_s);
    QPushButton* imp = novoBotao(u"cmdImportar"_s, u"I&mportação"_s);
    adicionaImportacaoGeracao(this, imp, ger, std::move(gerador));
}

RegisterWindow::Field UnitRegisterWindow::campo(const QString& nome, const QString& rotulo, int largura,
                                               const QString& dica) {
    Field f;
    f.name = nome;
    f.label = rotulo;
    f.width = largura;
    f.hint = dica;
    return f;
}

RegisterWindow::Field UnitRegisterWindow::campoData(const QString& nome, const QString& rotulo, const QString& dica) {
    Field f = campo(nome, rotulo, 0, dica);
    f.kind = FieldKind::Masked;
    f.mask = u"##/##/####"_s;
    f.calendar = true;
    return f;
}

RegisterWindow::Field UnitRegisterWindow::campoNumero(const QString& nome, const QString& rotulo, const QString& dica,
                                                     std::function<QString(QString&)> regra) {
    Field f = campo(nome, rotulo, 23, dica);
    f.validator = [this, regra = std::move(regra)](QString& v) {
        iconeFalha(MsgIcon::None);
        return regra(v);
    };
    return f;
}

RegisterWindow::Config UnitRegisterWindow::unitRegisterConfig(const QString& nome, const QString& titulo,
                                                              const QString& tabela) {
    Config c;
    c.windowName = nome;
    c.title = titulo;
    c.table = tabela;
    c.scopeColumns = {u"CODIGOEMP"_s};
    c.scopeValues = {gSessao().gCodigoEmp};
    c.previousCaption = u"&Anterior"_s;
    return c;
}

RegisterWindow::KeyField UnitRegisterWindow::eloItem(const QString& nome, const QString& rotulo, const QString& coluna,
                                                    const QString& dica, const QString& rotuloDescricao) {
    return {.name = nome, .label = rotulo, .column = coluna, .width = 20, .pad = Pad::Blank, .hint = dica,
            .blankMessage = u"Código inválido, não pode ser brancos"_s, .validator = [this, rotuloDescricao](QString& v) {
                descreveItem(rotuloDescricao, v);
                return QString();
            }};
}

void UnitRegisterWindow::conclui(Config& c, const QList<QPair<QString, int>>& rotulos,
                                std::function<QWidget*()> gerador) {
    build(c);
    for (const auto& [nome, linha] : rotulos) rotulo(nome, linha);
    botoesArquivo(std::move(gerador));
    limpaCampos();
    setValor(u"txtUnidade"_s, PrimeiraUnidade());
}

}  // namespace vexqz
