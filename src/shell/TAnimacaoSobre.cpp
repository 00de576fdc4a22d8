/*
 * Runs a looping picture animation on plain QImages, one step for each Passo call. The constructor
 * cuts picture A into 2 x 2 pixel particles with a start and a step each, and Reinicia prepares
 * the first frame. Passo then goes through darkening, flying particles, wave and lightening, and
 * starts over. The phases hand over through shared images: m_g is the background, m_r the
 * reference it moves towards, m_w the frame in work and m_tela the one shown.
 */
#include "shell/TAnimacaoSobre.h"
#include "widgets/PaletaEditor.h"

#include <cmath>
#include <cstdlib>

#include <QPainter>
#include <QPolygon>

namespace zorv {

namespace {

// Per colour byte: towards the reference (darkening) or towards white.
int escureceByte(int g, int r) {
    // The step is 7 minus the top three bits of r, so a dark reference pulls faster. With r = 128
    // it is 3: 255 becomes 252 and so on, until g is at most 143 and jumps to 128.
    return r + 15 < g ? g - ((r >> 5) ^ 7) : r;
}
int clareiaByte(int w, int r) {
    // From 240 up the byte jumps to 255, so that Passo can compare with exact white.
    return w >= 240 ? 255 : std::min(255, w + ((r >> 5) ^ 7));
}

// The colour read as one number, blue the highest byte.
quint32 valorBgr(QRgb c) {
    // Blue decides first: pure blue is 0xFF0000 here, above the 0xF0F0F0 limit of the particle
    // test, so such a pixel is not drawn.
    return quint32(qBlue(c)) << 16 | quint32(qGreen(c)) << 8 | quint32(qRed(c));
}

} // namespace

TAnimacaoSobre::TAnimacaoSobre(const QImage& imagemA, const QImage& imagemB, QSize caixa, quint32 semente)
    : m_imagemA(imagemA.convertToFormat(QImage::Format_RGB32)),
      m_imagemB(imagemB.convertToFormat(QImage::Format_RGB32)), m_caixa(caixa), m_aleatorio(semente) {
    m_desvio = QPoint((caixa.width() - m_imagemA.width()) / 2, (caixa.height() - m_imagemA.height()) / 2);
    const QPointF desvio(m_desvio);
    for (int y = 0; y + 1 < m_imagemB.height(); y += 2)
        for (int x = 0; x + 1 < m_imagemB.width(); x += 2) {
            bool marinho = false;
            for (int i = 0; i < 4; ++i)
                marinho =
                    marinho || (m_imagemB.pixel(x + i % 2, y + i / 2) & 0xFFFFFF) == (Marinho & 0xFFFFFF);
            if (marinho)
                m_partidas.push_back(QPointF(x, y) + desvio);
        }
    const double meio = caixa.height() / 2.0;
    for (int y = 0; y + 1 < m_imagemA.height(); y += 2)
        for (int x = 0; x + 1 < m_imagemA.width(); x += 2) {
            Particula p;
            p.casa = QPointF(x, y) + desvio;
            for (int i = 0; i < 4; ++i)
                p.cores[i] = m_imagemA.pixel(x + i % 2, y + i / 2);
            // Drawn once, so every round repeats the same flights. With no navy block the
            // particles start at home and the flight ends on its first tick.
            p.inicio =
                m_partidas.empty() ? p.casa : m_partidas[m_aleatorio.bounded(quint32(m_partidas.size()))];
            // The number of ticks of the flight, at least 50. It is a whole number, because twice
            // meio is the box's height, so that many steps end at home but for rounding; a
            // fractional divisor could step over the 0.1 margin tested in Passo.
            const double divisor = m_aleatorio.bounded(200) + 2 * std::abs(p.inicio.y() - meio) + 50;
            p.passo = (p.inicio - p.casa) / divisor;
            p.posicao = p.inicio;
            m_particulas.push_back(p);
        }
    m_r = NaCaixa(m_imagemB);
    Reinicia();
}

QImage TAnimacaoSobre::NaCaixa(const QImage& imagem) const {
    // Where the particles make picture A: every layer lies over the same place.
    QImage caixa(m_caixa, QImage::Format_RGB32);
    caixa.fill(paleta::SobreFundo);
    QPainter(&caixa).drawImage(m_desvio, imagem);
    return caixa;
}

void TAnimacaoSobre::Reinicia() {
    for (Particula& p : m_particulas)
        p.posicao = p.inicio;
    m_r = NaCaixa(m_imagemB);
    m_g = QImage(m_caixa, QImage::Format_RGB32);
    m_g.fill(paleta::SobreFundo);
    m_w = m_g;
    m_tela = m_w;
    m_fasOnda = 2.4;
    m_amplitude = 1;
    m_fase = Fase::Escurece;
    m_esperando = false;
}

void TAnimacaoSobre::Escurece() {
    // Rows can be read as QRgb because m_g and m_r are both RGB32 images of the box's size.
    for (int y = 0; y < m_g.height(); ++y) {
        auto* g = reinterpret_cast<QRgb*>(m_g.scanLine(y));
        const auto* r = reinterpret_cast<const QRgb*>(m_r.constScanLine(y));
        for (int x = 0; x < m_g.width(); ++x)
            g[x] = qRgb(escureceByte(qRed(g[x]), qRed(r[x])), escureceByte(qGreen(g[x]), qGreen(r[x])),
                        escureceByte(qBlue(g[x]), qBlue(r[x])));
    }
}

void TAnimacaoSobre::Clareia(QImage& w, const QImage& r) {
    for (int y = 0; y < w.height(); ++y) {
        auto* p = reinterpret_cast<QRgb*>(w.scanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(r.constScanLine(y));
        for (int x = 0; x < w.width(); ++x)
            p[x] = qRgb(clareiaByte(qRed(p[x]), qRed(q[x])), clareiaByte(qGreen(p[x]), qGreen(q[x])),
                        clareiaByte(qBlue(p[x]), qBlue(q[x])));
    }
}

void TAnimacaoSobre::MostraOnda() {
    m_tela = QImage(m_caixa, QImage::Format_RGB32);
    m_tela.fill(paleta::SobreFundo);
    const int o = (m_caixa.width() - m_imagemA.width()) / 2;
    // Taking off the shift of the column at the picture's left edge keeps that edge still: dy is 0
    // at x = o.
    const int fixo = int(std::lround(std::sin(m_fasOnda + 0.04 * o) * m_amplitude));
    for (int x = 0; x < m_caixa.width(); ++x) {
        const int dy = int(std::lround(std::sin(m_fasOnda + 0.04 * x) * m_amplitude)) - fixo;
        for (int y = 0; y < m_caixa.height(); ++y) {
            const int destino = y + dy;
            if (destino >= 0 && destino < m_caixa.height())
                m_tela.setPixel(x, destino, m_w.pixel(x, y));
        }
    }
}

void TAnimacaoSobre::Passo() {
    switch (m_fase) {
    case Fase::Escurece:
        if (m_esperando) {
            if (--m_espera <= 0) {
                m_esperando = false;
                m_fase = Fase::Particulas;
            }
            break;
        }
        if (m_ticks % 4 == 0)
            Escurece();
        m_w = m_g.copy();
        if (qRed(m_w.pixel(m_desvio)) <= 192) {
            // The picture's background, under the picture, not in the box's corner.
            QPainter pintor(&m_w);
            pintor.translate(m_desvio);
            pintor.setPen(Qt::NoPen);
            pintor.setBrush(paleta::SobreVerdeClaro);
            pintor.drawPolygon(QPolygon({QPoint(0, 0), QPoint(163, 0), QPoint(0, 129)}));
            pintor.setBrush(paleta::SobreCiano);
            pintor.drawPolygon(QPolygon({QPoint(1, 129), QPoint(58, 129), QPoint(163, 40), QPoint(163, 1)}));
            pintor.end();
            m_g = m_w.copy();
            QPainter(&m_r).fillRect(QRect(QPoint(0, 0), QPoint(161, 127)).translated(m_desvio),
                                    paleta::SobreVerdeClaro);
            // The count starts on the next tick; the hundredth one changes the phase, and m_tela
            // stays as it is meanwhile.
            m_espera = 100;
            m_esperando = true;
        }
        m_tela = m_w;
        break;
    case Fase::Particulas: {
        // A fresh copy of the background removes the particles of the tick before.
        m_w = m_g.copy();
        bool moveu = false;
        for (Particula& p : m_particulas) {
            const int px = int(std::lround(p.posicao.x()));
            const int py = int(std::lround(p.posicao.y()));
            for (int i = 0; i < 4; ++i) {
                const int x = px + i % 2;
                const int y = py + i / 2;
                if (valorBgr(p.cores[i]) >= valorBgr(qRgb(240, 240, 240)) || !m_w.rect().contains(x, y))
                    continue;
                m_w.setPixel(x, y, p.cores[i]);
            }
            if (std::abs(p.posicao.x() - p.casa.x()) > 0.1) {
                p.posicao.rx() -= p.passo.x();
                moveu = true;
            }
            if (std::abs(p.posicao.y() - p.casa.y()) > 0.1) {
                p.posicao.ry() -= p.passo.y();
                moveu = true;
            }
        }
        m_tela = m_w;
        // Set again here because the wave ends with a negative step.
        m_passoAmplitude = 0.03;
        // Changes m_g alone, for the next frame. m_w keeps the particles, and its last state is
        // the picture the wave bends.
        Escurece();
        if (!moveu)
            m_fase = Fase::Onda;
        break;
    }
    case Fase::Onda:
        MostraOnda();
        m_fasOnda += 0.07;
        m_amplitude += m_passoAmplitude;
        // From 1 the swing grows for about 200 ticks, then shrinks. The last wave has an amplitude
        // under 0.03, which rounds to no shift, so the lightening takes over the flat m_w without
        // a jump.
        if (m_amplitude > 7)
            m_passoAmplitude = -m_passoAmplitude;
        if (m_amplitude < 0) {
            m_r = QImage(m_caixa, QImage::Format_RGB32);
            m_r.fill(paleta::SobreMascara);
            m_fase = Fase::Clareia;
        }
        break;
    case Fase::Clareia:
        if (m_ticks % 5 == 0) {
            Clareia(m_w, m_r);
            m_tela = m_w;
        }
        if ((m_w.pixel(m_desvio + QPoint(20, 40)) & 0xFFFFFF) == 0xFFFFFF) {
            Reinicia();
            // The increment below makes this 0, so the new round begins with a darkening step.
            m_ticks = -1;
        }
        break;
    }
    ++m_ticks;
}

} // namespace zorv
