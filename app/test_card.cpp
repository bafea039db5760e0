#include "app/test_card.h"

#include <cmath>

void DrawTestCard(std::uint8_t* pixels, int width, int height, int tick)
{
    // A grid over a colour gradient makes every warp easy to read; a ball
    // circles the middle so movement is visible.
    const double angle = tick * 0.08;
    const int ballX = width / 2 + static_cast<int>(width * 0.25 * std::cos(angle));
    const int ballY = height / 2 + static_cast<int>(height * 0.25 * std::sin(angle));
    const int ballRadius = height / 10;
    const int cell = width / 16;
    for (int row = 0; row < height; ++row) {
        const int y = height - 1 - row; // rows are stored bottom-up
        std::uint8_t* out = pixels + static_cast<size_t>(row) * width * 3;
        for (int x = 0; x < width; ++x) {
            std::uint8_t r = static_cast<std::uint8_t>(255 * x / width);
            std::uint8_t g = static_cast<std::uint8_t>(255 * y / height);
            std::uint8_t b = 160;
            if (x % cell == 0 || y % cell == 0)
                r = g = b = 255;
            const int dx = x - ballX, dy = y - ballY;
            if (dx * dx + dy * dy < ballRadius * ballRadius) {
                r = 255;
                g = 161;
                b = 45;
            }
            out[x * 3 + 0] = b;
            out[x * 3 + 1] = g;
            out[x * 3 + 2] = r;
        }
    }
}
