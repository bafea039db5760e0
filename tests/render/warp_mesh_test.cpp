// Invariants of every effect's warp-mesh table and the drawer's refusal of
// indices that name no mesh. How the meshes look is checked by rendering them
// elsewhere; these tests catch broken tables: wrong counts, indices past the
// tables, holes or folds, seams where a patch meets its background, and
// texture coordinates that leave the picture. What each table must hold comes
// from its effect file (tools/effects/) through warp_mesh_expected.h.
#include "render/meshes/effect_drawer.h"
#include "render/meshes/warp_mesh.h"
#include "render/render_constants.h"

#include "warp_mesh_expected.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <ostream>
#include <utility>
#include <vector>

// A row for every effect: a table without one would go unchecked.
static_assert(sizeof(kExpectedMeshes) / sizeof(kExpectedMeshes[0]) == kEffectCount,
              "warp_mesh_expected.h is not written for the effects the program has");

std::ostream& operator<<(std::ostream& out, const MeshExpectation& row)
{
    return out << "effect " << row.effect;
}

namespace {

// Identity mapping tolerances: corners may sit a fraction of a pixel off
// (one table's top row is 0.0002 below its half-height); the seam between a
// patch and its background must match to table precision.
constexpr float kCornerTolerance = 5e-4f;
constexpr float kSeamTolerance = 2e-4f;
constexpr float kAreaEpsilon = 1e-7f;
// A background enlarged by its depth is seen on the frame to table precision.
constexpr float kSeenTolerance = 2e-5f;

struct Point {
    float x, y;
};

struct Corner {
    const float* position;
    const float* texCoord;
};

Corner CornerOf(const WarpMesh& mesh, const MeshFace& face, int corner)
{
    return {mesh.positions[face.position[corner]], mesh.texCoords[face.texCoord[corner]]};
}

float SignedArea(Point a, Point b, Point c)
{
    return 0.5f * ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
}

std::vector<Point> Triangle(const WarpMesh& mesh, const MeshFace& face)
{
    std::vector<Point> points;
    for (int corner = 0; corner < 3; ++corner) {
        const float* p = mesh.positions[face.position[corner]];
        points.push_back({p[0], p[1]});
    }
    return points;
}

// Separating-axis test: true when the interiors of two counter-clockwise
// triangles overlap. Triangles that only share an edge or a corner do not.
bool InteriorsOverlap(const std::vector<Point>& p, const std::vector<Point>& q)
{
    const std::vector<Point>* pair[2][2] = {{&p, &q}, {&q, &p}};
    for (auto& [tri, other] : pair) {
        for (int i = 0; i < 3; ++i) {
            const Point a = (*tri)[i];
            const Point b = (*tri)[(i + 1) % 3];
            const float nx = b.y - a.y;
            const float ny = a.x - b.x;
            const float slack = 1e-6f * std::hypot(nx, ny);
            const float edge = nx * a.x + ny * a.y;
            bool separated = true;
            for (const Point& v : *other)
                separated = separated && nx * v.x + ny * v.y >= edge - slack;
            if (separated)
                return false;
        }
    }
    return true;
}

// Where the eye sees each position on the plane z = 0, for the rules about the
// frame. A background quad that reaches past x = +-0.5 fills the view at its
// depth: it is enlarged by its depth and seen where the plane's rectangle would
// be. Everything else counts where it lies.
std::vector<std::vector<float>> SeenPositions(const WarpMesh& mesh, const MeshExpectation& row)
{
    std::vector<std::vector<float>> seen;
    for (unsigned i = 0; i < mesh.positionCount; ++i)
        seen.push_back({mesh.positions[i][0], mesh.positions[i][1], mesh.positions[i][2]});
    if (row.layers != MeshLayers::BackgroundAndPatch || mesh.triangleCount < 2)
        return seen;
    bool enlarged = false;
    for (unsigned i = 0; i < 2; ++i)
        for (int corner = 0; corner < 3; ++corner)
            enlarged = enlarged || std::fabs(mesh.positions[mesh.faces[i].position[corner]][0]) > 0.5f;
    if (!enlarged)
        return seen;
    for (unsigned i = 0; i < 2; ++i)
        for (int corner = 0; corner < 3; ++corner) {
            const unsigned index = mesh.faces[i].position[corner];
            const float* p = mesh.positions[index];
            const float depthScale = (RenderConst::kEyeDistance - p[2]) / RenderConst::kEyeDistance;
            seen[index] = {p[0] / depthScale, p[1] / depthScale, p[2]};
        }
    return seen;
}

bool IsIdentity(const float* position, const float* texCoord, float halfHeight, float tolerance)
{
    const float s = position[0] + 0.5f;
    const float t = (position[1] + halfHeight) / (2.0f * halfHeight);
    return std::fabs(texCoord[0] - s) <= tolerance && std::fabs(texCoord[1] - t) <= tolerance;
}

class WarpMeshTables : public testing::TestWithParam<MeshExpectation> {
protected:
    void CheckCountsAndIndices(const WarpMesh& mesh, const MeshExpectation& row)
    {
        EXPECT_EQ(mesh.triangleCount, row.triangles);
        EXPECT_EQ(mesh.positionCount, row.positions);
        EXPECT_EQ(mesh.normalCount, row.normals);
        EXPECT_EQ(mesh.texCoordCount, row.texCoords);
        EXPECT_FLOAT_EQ(mesh.halfHeight, row.halfHeight);
        ASSERT_EQ(mesh.triangleCount, row.triangles);
        for (unsigned i = 0; i < mesh.triangleCount; ++i) {
            const MeshFace& face = mesh.faces[i];
            for (int corner = 0; corner < 3; ++corner) {
                ASSERT_LT(face.position[corner], mesh.positionCount) << "triangle " << i;
                ASSERT_LT(face.normal[corner], mesh.normalCount) << "triangle " << i;
                ASSERT_LT(face.texCoord[corner], mesh.texCoordCount) << "triangle " << i;
            }
        }
    }

    void CheckExtent(const WarpMesh& mesh, const std::vector<std::vector<float>>& seen)
    {
        float minX = 1.0f, maxX = -1.0f;
        for (unsigned i = 0; i < mesh.positionCount; ++i) {
            minX = std::min(minX, seen[i][0]);
            maxX = std::max(maxX, seen[i][0]);
            EXPECT_LE(std::fabs(seen[i][1]), mesh.halfHeight + kSeenTolerance) << "position " << i;
        }
        EXPECT_NEAR(minX, -0.5f, kSeenTolerance);
        EXPECT_NEAR(maxX, 0.5f, kSeenTolerance);
        // Up to the top and bottom of what the eye sees, or tall views (full
        // screen, scaled displays) show a row of the clear colour there.
        const double seenHalfHeight =
            RenderConst::kEyeDistance * std::tan(RenderConst::kFieldOfViewDegrees / 2.0 * std::acos(-1.0) / 180.0);
        EXPECT_GE(mesh.halfHeight, seenHalfHeight);
    }

    void CheckTexCoordRange(const WarpMesh& mesh, const MeshExpectation& row)
    {
        for (unsigned i = 0; i < mesh.texCoordCount; ++i) {
            EXPECT_GE(mesh.texCoords[i][0], row.minS) << "texture coordinate " << i;
            EXPECT_LE(mesh.texCoords[i][0], row.maxS) << "texture coordinate " << i;
            EXPECT_GE(mesh.texCoords[i][1], 0.0f) << "texture coordinate " << i;
            EXPECT_LE(mesh.texCoords[i][1], 1.0f) << "texture coordinate " << i;
        }
    }

    void CheckNormals(const WarpMesh& mesh)
    {
        for (unsigned i = 0; i < mesh.normalCount; ++i) {
            const float* n = mesh.normals[i];
            EXPECT_NEAR(std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]), 1.0f, 1e-5f)
                << "normal " << i;
            EXPECT_GT(n[2], 0.0f) << "normal " << i << " faces away from the viewer";
        }
    }

    // The frame corners show the picture's corners (the mirrors excepted).
    void CheckCornersIdentity(const WarpMesh& mesh, const std::vector<std::vector<float>>& seen)
    {
        const float Y = mesh.halfHeight;
        const Point frameCorners[4] = {{-0.5f, Y}, {-0.5f, -Y}, {0.5f, -Y}, {0.5f, Y}};
        for (const Point& frameCorner : frameCorners) {
            int found = 0;
            for (unsigned i = 0; i < mesh.triangleCount; ++i) {
                for (int corner = 0; corner < 3; ++corner) {
                    const Corner c = CornerOf(mesh, mesh.faces[i], corner);
                    const float* at = seen[mesh.faces[i].position[corner]].data();
                    if (std::fabs(at[0] - frameCorner.x) > kSeenTolerance ||
                        std::fabs(at[1] - frameCorner.y) > 1e-3f)
                        continue;
                    ++found;
                    EXPECT_TRUE(IsIdentity(at, c.texCoord, Y, kCornerTolerance))
                        << "corner (" << frameCorner.x << ", " << frameCorner.y << ") shows ("
                        << c.texCoord[0] << ", " << c.texCoord[1] << ")";
                }
            }
            EXPECT_GT(found, 0) << "no vertex at corner (" << frameCorner.x << ", "
                                << frameCorner.y << ")";
        }
    }

    // Two-layer meshes: a flat background quad first, the patch after it and
    // in front of it, meeting it without a seam.
    void CheckLayers(const WarpMesh& mesh, const MeshExpectation& row,
                     const std::vector<std::vector<float>>& seen)
    {
        if (row.layers == MeshLayers::One) {
            for (unsigned i = 0; i < mesh.positionCount; ++i)
                EXPECT_EQ(mesh.positions[i][2], 0.0f) << "position " << i;
            return;
        }
        const float backZ = mesh.positions[mesh.faces[0].position[0]][2];
        EXPECT_LT(backZ, 0.0f);
        float area = 0.0f;
        for (unsigned i = 0; i < 2; ++i) {
            const MeshFace& face = mesh.faces[i];
            for (int corner = 0; corner < 3; ++corner) {
                const Corner c = CornerOf(mesh, face, corner);
                EXPECT_EQ(c.position[2], backZ) << "background triangle " << i;
                EXPECT_TRUE(IsIdentity(seen[face.position[corner]].data(), c.texCoord, mesh.halfHeight,
                                       kSeamTolerance))
                    << "background triangle " << i;
            }
            const float* a = seen[face.position[0]].data();
            const float* b = seen[face.position[1]].data();
            const float* c = seen[face.position[2]].data();
            area += SignedArea({a[0], a[1]}, {b[0], b[1]}, {c[0], c[1]});
        }
        EXPECT_NEAR(area, 2.0f * mesh.halfHeight, 1e-5f) << "background does not fill the frame";

        float topZ = backZ;
        std::map<std::pair<int, int>, int> edgeUse;
        for (unsigned i = 2; i < mesh.triangleCount; ++i) {
            const MeshFace& face = mesh.faces[i];
            for (int corner = 0; corner < 3; ++corner) {
                const float z = mesh.positions[face.position[corner]][2];
                EXPECT_GT(z, backZ) << "patch triangle " << i << " behind the background";
                topZ = std::max(topZ, z);
                const int a = face.position[corner];
                const int b = face.position[(corner + 1) % 3];
                ++edgeUse[{std::min(a, b), std::max(a, b)}];
            }
        }
        EXPECT_GT(topZ, 0.0f) << "patch not in front of the picture plane";

        // The patch's outline (edges of one patch triangle only) keeps the identity mapping.
        int outlineEdges = 0;
        for (unsigned i = 2; i < mesh.triangleCount; ++i) {
            const MeshFace& face = mesh.faces[i];
            for (int corner = 0; corner < 3; ++corner) {
                const int next = (corner + 1) % 3;
                const int a = face.position[corner];
                const int b = face.position[next];
                if (edgeUse[{std::min(a, b), std::max(a, b)}] != 1)
                    continue;
                ++outlineEdges;
                for (int end : {corner, next}) {
                    const Corner c = CornerOf(mesh, face, end);
                    EXPECT_TRUE(IsIdentity(c.position, c.texCoord, mesh.halfHeight, kSeamTolerance))
                        << "seam at (" << c.position[0] << ", " << c.position[1] << ")";
                }
            }
        }
        EXPECT_GE(outlineEdges, 3);
    }

    // Every triangle counter-clockwise; within a layer no two triangles
    // overlap (a fold shows the picture twice) and together they leave no hole.
    void CheckWindingAndFolds(const WarpMesh& mesh, const MeshExpectation& row)
    {
        const unsigned patchStart = row.layers == MeshLayers::BackgroundAndPatch ? 2 : 0;
        std::vector<std::vector<Point>> patch;
        float area = 0.0f;
        for (unsigned i = 0; i < mesh.triangleCount; ++i) {
            const MeshFace& face = mesh.faces[i];
            const std::vector<Point> tri = Triangle(mesh, face);
            const float drawn = SignedArea(tri[0], tri[1], tri[2]);
            EXPECT_GT(drawn, kAreaEpsilon) << "triangle " << i << " not counter-clockwise";
            if (!row.mirror) {
                const float* t0 = mesh.texCoords[face.texCoord[0]];
                const float* t1 = mesh.texCoords[face.texCoord[1]];
                const float* t2 = mesh.texCoords[face.texCoord[2]];
                EXPECT_GT(SignedArea({t0[0], t0[1]}, {t1[0], t1[1]}, {t2[0], t2[1]}), 0.0f)
                    << "triangle " << i << " shows its piece of the picture flipped";
            }
            if (i >= patchStart) {
                patch.push_back(tri);
                area += drawn;
            }
        }
        for (size_t i = 0; i < patch.size(); ++i)
            for (size_t j = i + 1; j < patch.size(); ++j)
                EXPECT_FALSE(InteriorsOverlap(patch[i], patch[j]))
                    << "triangles " << i + patchStart << " and " << j + patchStart << " overlap";
        if (row.layers == MeshLayers::One) {
            EXPECT_NEAR(area, 2.0f * mesh.halfHeight, 1e-3f) << "the mesh leaves a hole";
        }
    }
};

TEST_P(WarpMeshTables, HoldTheirInvariants)
{
    const MeshExpectation& row = GetParam();
    const WarpMesh* mesh = FindWarpMesh(row.effect);
    ASSERT_NE(mesh, nullptr);
    ASSERT_NO_FATAL_FAILURE(CheckCountsAndIndices(*mesh, row));
    const std::vector<std::vector<float>> seen = SeenPositions(*mesh, row);
    CheckExtent(*mesh, seen);
    CheckTexCoordRange(*mesh, row);
    CheckNormals(*mesh);
    if (!row.mirror)
        CheckCornersIdentity(*mesh, seen);
    CheckLayers(*mesh, row, seen);
    CheckWindingAndFolds(*mesh, row);
}

INSTANTIATE_TEST_SUITE_P(AllEffects, WarpMeshTables, testing::ValuesIn(kExpectedMeshes),
                         [](const testing::TestParamInfo<MeshExpectation>& info) {
                             return "Effect" + std::to_string(info.param.effect);
                         });

TEST(WarpMeshLookup, GivesNoMeshOutsideTheEffectRange)
{
    for (int effect : {-1, kEffectCount, kEffectCount + 1, INT_MIN, INT_MAX})
        EXPECT_EQ(FindWarpMesh(effect), nullptr) << "effect " << effect;
    for (int effect = 0; effect < kEffectCount; ++effect)
        EXPECT_NE(FindWarpMesh(effect), nullptr) << "effect " << effect;
}

// The mirrors show one half of the picture twice: every vertex right of the
// centre line shows what its mirror image on the left shows.
TEST(WarpMeshMirrors, RightHalfMirrorsTheLeftHalf)
{
    const WarpMesh* plain = FindWarpMesh(0);
    const WarpMesh* mirror = FindWarpMesh(14);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(mirror->positions, plain->positions);
    EXPECT_EQ(mirror->normals, plain->normals);
    EXPECT_EQ(mirror->texCoords, plain->texCoords);

    for (int effect : {14, 15}) {
        SCOPED_TRACE(testing::Message() << "effect " << effect);
        const WarpMesh* mesh = FindWarpMesh(effect);
        ASSERT_NE(mesh, nullptr);
        std::vector<Corner> left, right;
        for (unsigned i = 0; i < mesh->triangleCount; ++i)
            for (int corner = 0; corner < 3; ++corner) {
                const Corner c = CornerOf(*mesh, mesh->faces[i], corner);
                (c.position[0] > 0.0f ? right : left).push_back(c);
            }
        ASSERT_FALSE(right.empty());
        for (const Corner& r : right) {
            const bool mirrored = std::any_of(left.begin(), left.end(), [&](const Corner& l) {
                return l.position[0] == -r.position[0] && l.position[1] == r.position[1] &&
                       l.texCoord[0] == r.texCoord[0] && l.texCoord[1] == r.texCoord[1];
            });
            EXPECT_TRUE(mirrored) << "(" << r.position[0] << ", " << r.position[1] << ")";
        }
    }
}

// No GL context is current here: an index that names no mesh must be refused
// before anything is sent to GL.
TEST(WarpMeshDrawer, RefusesIndicesThatNameNoMesh)
{
    const CEffectDrawer drawer;
    for (int effect : {-1, kEffectCount, kEffectCount + 1, INT_MIN, INT_MAX}) {
        EXPECT_FALSE(drawer.DrawEffect(effect, 1.0f, 1.0f, false)) << "effect " << effect;
        EXPECT_FALSE(drawer.DrawEffect(effect, 0.625f, 0.9375f, true)) << "effect " << effect;
    }
}

} // namespace
