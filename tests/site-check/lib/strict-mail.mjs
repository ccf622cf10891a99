// A mail as a strict reader takes it: Python's e-mail package with its
// strict policy, which refuses every defect it finds. Gives the headers in
// order, the preamble, each part (type, charset, file name, content) and
// the defects found.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';

const READER = `
import email, email.policy, json, sys
message = email.message_from_bytes(sys.stdin.buffer.read(), policy=email.policy.strict)
headers = [(name, str(value)) for name, value in message.items()]
def content(part):
    value = part.get_content()
    return value.decode('utf-8') if isinstance(value, bytes) else value
parts = [{'type': part.get_content_type(), 'charset': part.get_content_charset(),
          'filename': part.get_filename(), 'text': content(part)} for part in message.iter_parts()]
print(json.dumps({'headers': headers, 'preamble': message.preamble, 'parts': parts,
                  'defects': [str(d) for d in message.defects]}))
`;

export function strictlyParsed(mail) {
  const run = spawnSync('python3', ['-c', READER], { input: mail, encoding: 'utf8' });
  assert.equal(run.status, 0, `${run.stderr}\n${mail}`);
  return JSON.parse(run.stdout);
}
