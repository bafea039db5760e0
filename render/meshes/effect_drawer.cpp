/*
 * Draws the warp mesh found for an effect index as immediate-mode triangles. Each corner of a face
 * picks its normal, texture coordinate and position through separate indices.
 */
#include "render/meshes/effect_drawer.h"

#include "render/meshes/warp_mesh.h"

#include <GL/gl.h>

bool CEffectDrawer::DrawEffect(int effect, float scaleS, float scaleT, bool zoom) const
{
    const WarpMesh* mesh = FindWarpMesh(effect);
    if (!mesh)
        return false;

    const float offsetS = zoom ? kZoomOffsetS : 0.0f;
    const float offsetT = zoom ? kZoomOffsetT : 0.0f;

    glBegin(GL_TRIANGLES);
    for (unsigned i = 0; i < mesh->triangleCount; ++i) {
        const MeshFace& face = mesh->faces[i];
        for (int corner = 0; corner < 3; ++corner) {
            const float* n = mesh->normals[face.normal[corner]];
            const float* t = mesh->texCoords[face.texCoord[corner]];
            const float* p = mesh->positions[face.position[corner]];
            glNormal3f(n[0], n[1], n[2]);
            // Texture coordinates are scaled, then shifted under zoom: scaleS 0.625 and s 1 give
            // 0.719.
            glTexCoord2f(scaleS * t[0] + offsetS, scaleT * t[1] + offsetT);
            glVertex3f(p[0], p[1], p[2]);
        }
    }
    glEnd();
    return true;
}
