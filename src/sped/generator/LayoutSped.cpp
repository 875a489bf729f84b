#include "sped/generator/LayoutSped.h"

namespace vexqz {

namespace {
QStringList lista(const char* registros) {
    return QString::fromLatin1(registros).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}
}  // namespace

const LayoutSped& LayoutSped::ate202503() {
    static const LayoutSped layout = [] {
        LayoutSped l;
        l.nome = QStringLiteral("ate202503");
        l.blocos = {
            {QStringLiteral("0"), lista("0000 0001 0100 0110 0111 0140 0145 0150 0190 0200 0205 0206 0208 0400 0450 "
                                        "0500 0600 0900 0990")},
            {QStringLiteral("A"), lista("A001 A010 A100 A110 A111 A120 A170 A990")},
            {QStringLiteral("C"), lista("C001 C010 C100 C110 C111 C120 C170 C175 C180 C181 C185 C188 C190 C191 C195 "
                                        "C198 C199 C380 C381 C385 C395 C396 C400 C405 C481 C485 C489 C490 C491 C495 "
                                        "C499 C500 C501 C505 C509 C600 C601 C605 C609 C990")},
            {QStringLiteral("D"), lista("D001 D010 D100 D101 D105 D111 D200 D201 D205 D209 D300 D309 D350 D359 D500 "
                                        "D501 D505 D509 D600 D601 D605 D609 D990")},
            {QStringLiteral("F"), lista("F001 F010 F100 F111 F120 F129 F130 F139 F150 F200 F205 F210 F211 F500 F525 "
                                        "F600 F700 F800 F990")},
            {QStringLiteral("M"), lista("M001 M100 M105 M110 M200 M210 M211 M215 M220 M230 M300 M350 M400 M410 M500 "
                                        "M505 M510 M600 M610 M611 M615 M620 M630 M700 M800 M810 M990")},
            {QStringLiteral("P"), lista("P001 P010 P100 P110 P199 P200 P210 P990")},
            {QStringLiteral("1"), lista("1001 1010 1011 1020 1050 1100 1101 1102 1200 1210 1220 1300 1500 1501 1502 "
                                        "1600 1610 1620 1700 1800 1809 1900 1990")},
            {QStringLiteral("9"), lista("9001 9900 9990 9999")},
        };
        return l;
    }();
    return layout;
}

QVector<Registro9900> LayoutSped::lista9900() const {
    QVector<Registro9900> out;
    for (const BlocoLayout& b : blocos) {
        if (b.bloco == QLatin1String("9")) continue;
        for (const QString& r : b.registros) {
            Condicao9900 c = Condicao9900::Sempre;
            if (r == QLatin1String("0145") || b.bloco == QLatin1String("P")) c = Condicao9900::Com0145;
            else if (r == QLatin1String("F500") || r == QLatin1String("F525") || r == QLatin1String("1900"))
                c = Condicao9900::Consolidada;
            out.append({r, c});
        }
    }
    return out;
}

const BlocoLayout* LayoutSped::bloco(const QString& nome) const {
    for (const BlocoLayout& b : blocos)
        if (b.bloco == nome) return &b;
    return nullptr;
}

ContadoresSped::ContadoresSped(const LayoutSped& layout) : m_layout(layout) {
    for (const BlocoLayout& b : layout.blocos)
        for (const QString& r : b.registros) m_blocoDoRegistro.insert(r, b.bloco);
}

void ContadoresSped::zeraBloco(const QString& bloco) {
    m_blocos.insert(bloco, 0);
    if (const BlocoLayout* b = m_layout.bloco(bloco))
        for (const QString& r : b->registros) m_registros.insert(r, 0);
}

void ContadoresSped::conta(const QString& registro) {
    ++m_registros[registro];
    const QString bloco = m_blocoDoRegistro.value(registro, registro.left(1));
    ++m_blocos[bloco];
    ++m_arquivo;
}

}  // namespace vexqz
